// The manual names the attachments dialog's controls as the dialog shows them.
#include "common/ManualText.h"
#include "common/TestSupport.h"
#include "mainwnd/AttachmentsDlg.h"
#include "notesdb/Note.h"

#include <gtest/gtest.h>

TEST(ManualNames, AttachmentsDialog)
{
    TestSupport::ScopedDataRoot root;
    const QString heading = QStringLiteral("## Attachments and pictures");
    ASSERT_FALSE(ManualText::BoldNames(heading).isEmpty());
    CNote note;
    CAttachmentsDlg dialog(&note);
    // The chapter opens on the Edit Note window's button, which is the dialog's title.
    const QStringList missing = ManualText::NotShown(heading, ManualText::ShownTexts(dialog));
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}
