#pragma once

#include "common/TestSupport.h"
#include "platform/AppPaths.h"
#include "platform/spell/SpellService.h"
#include "platform/spell/SpellTypes.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace SpellTest
{
inline QStringList Texts(const QString& text, const QList<SpellWord>& words)
{
    QStringList out;
    for (const SpellWord& w : words)
        out << text.mid(w.start, w.length);
    return out;
}

// Writes a small en_US dictionary pair into folder.
inline void WriteDictionary(const QString& folder, const QByteArray& aff, const QByteArray& dic)
{
    ASSERT_TRUE(TestSupport::WriteAll(folder + "/en_US.aff", aff));
    ASSERT_TRUE(TestSupport::WriteAll(folder + "/en_US.dic", dic));
}

// A data root of its own, the program folder in an empty temporary folder
// (so no shipped dictionary is found there) and the installed dictionaries.
class SpellFixture
{
public:
    SpellFixture() { AppPaths::SetProgramFolderOverride(m_program.path()); }
    ~SpellFixture() { AppPaths::SetProgramFolderOverride(QString()); }
    QString ProgramFolder() const { return m_program.path(); }
    QString DataLexicons() const { return m_root.Path("Data Files/Lexicons"); }

private:
    TestSupport::ScopedDataRoot m_root;
    QTemporaryDir m_program;
};
} // namespace SpellTest
