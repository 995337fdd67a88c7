#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What an input is fed to. Rtf: the RTF reader in all its uses; the others:
// one data file each, read as the program that reads it reads it.
enum class Target
{
    Rtf,
    NoteFile,
    Sources,
    Authors,
    LastView,
    Export,
    PrintPreview,
    Bib
};

constexpr std::array<Target, 7> kDataTargets = {Target::NoteFile, Target::Sources, Target::Authors,
                                                Target::LastView, Target::Export,  Target::PrintPreview,
                                                Target::Bib};

const char* TargetName(Target target);
std::optional<Target> TargetNamed(const QString& name);

// Where a data file's input is put before it is read: the path the program
// reads it from, below the data root. Empty for the RTF target.
QString TargetPath(Target target);

// Feeds one input to the target. Crashes and sanitizer reports end the
// process; what comes back are the disagreements found between readings that
// must agree (empty when there are none).
QStringList RunInput(Target target, const QByteArray& input);
