#pragma once

#include "platform/Settings.h"

#include <cstdint>

class QCheckBox;
class QWidget;

// How the options pages keep what they change: in the application object and
// at once in the settings file. A write that fails is reported once per sheet.
namespace OptionsStore
{
// The member takes the value, which is written to the "Options" section.
void Write(QWidget* page, const IntSetting& setting, int& member, int value);
// A raw value shared with the capture agent; false when it was not written.
bool WriteRaw(QWidget* page, const RawSetting& setting, std::uint32_t value);
// Reports a write that failed, unless the sheet has reported one already.
void Saved(QWidget* page, bool ok);
// A check box of a page, named by its control id.
QCheckBox* CheckBox(const char* text, const char* id, QWidget* parent);
} // namespace OptionsStore
