/*
 * Stores changed options and tells the user when that fails. Write and WriteRaw pass the result of
 * the settings write to Saved, which remembers on the page's top-level window that a failure was
 * reported. Pages that store something in another way, such as a font, can hand their result to
 * Saved themselves.
 */
#include "mainwnd/OptionsStore.h"

#include "platform/Prompts.h"

#include <QCheckBox>
#include <QWidget>

namespace OptionsStore
{
namespace
{
const char* const kReported = "optionsUnsavedReported";
} // namespace

// The mark is a dynamic property of the window and is not cleared, so a newly created sheet can
// report again. An unset property reads as false.
void Saved(QWidget* page, bool ok)
{
    QWidget* sheet = page->window();
    if (ok || sheet->property(kReported).toBool())
        return;
    // Set before the message is shown, so a further failure while it is open stays silent.
    sheet->setProperty(kReported, true);
    Prompts().MessageBox(QStringLiteral("The options could not be written to the settings file. The changes "
                                        "apply until Tallowin ends, but they are not kept."),
                         QStringLiteral("Options Not Saved"), PromptButtons::Ok, PromptIcon::Warning);
}

QCheckBox* CheckBox(const char* text, const char* id, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(id));
    return box;
}

// The member is set first and keeps the value even when the write fails, so the choice still holds
// for this run.
void Write(QWidget* page, const IntSetting& setting, int& member, int value)
{
    member = value;
    Saved(page, CSettings::Write(setting, value));
}

bool WriteRaw(QWidget* page, const RawSetting& setting, std::uint32_t value)
{
    const bool ok = CSettings::Write(setting, value);
    Saved(page, ok);
    return ok;
}
} // namespace OptionsStore
