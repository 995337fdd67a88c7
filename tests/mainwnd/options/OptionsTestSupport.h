#pragma once

#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/OptAgentPg.h"
#include "mainwnd/OptGeneralPg.h"
#include "mainwnd/OptSpellChkPg.h"
#include "mainwnd/OptionsPropSheet.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"

#include <QAbstractButton>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace OptionsTest
{
// A click on a box's indicator, where a user clicks.
inline void Click(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// A started main program (not on its first run) with the sheet open on it, a
// fresh settings file and data root, and a program folder of its own.
class OptionsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        Profile::WriteProfileString("Options", "ProgVersion", "1.34");
        m_strFolder = m_Dir.path() + QStringLiteral("/Program Files/Tallowin 1.34");
        QDir().mkpath(m_strFolder);
        AppPaths::SetProgramFolderOverride(m_strFolder);
        m_app = std::make_unique<CNotesApp>();
        ASSERT_TRUE(m_app->InitInstance({}));
        m_sheet = std::make_unique<COptionsPropSheet>(QStringLiteral("Options"), m_app->MainFrame(), 0);
        m_sheet->OnInitDialog();
        m_sheet->show();
    }
    void TearDown() override
    {
        m_sheet.reset();
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        AppPaths::SetProgramFolderOverride(QString());
        Profile::Open()->clear();
    }

    static QVariant Stored(const char* entry, const char* section = "Options")
    {
        return Profile::Open()->value(QLatin1String(section) + u'/' + QLatin1String(entry));
    }
    static void Store(const char* entry, const QVariant& value)
    {
        Profile::Open()->setValue(QStringLiteral("Options/") + QLatin1String(entry), value);
    }
    // The view was asked to lay the cards out again.
    bool CardsRefreshed() const { return m_app->MainFrame()->IsTimerPending(CMainFrame::TIMER_RECALC_CARDS); }

    TestSupport::ScopedDataRoot m_root;
    ScriptedPrompts m_prompts;
    QTemporaryDir m_Dir;
    QString m_strFolder;
    std::unique_ptr<CNotesApp> m_app;
    std::unique_ptr<COptionsPropSheet> m_sheet;
};
} // namespace OptionsTest
