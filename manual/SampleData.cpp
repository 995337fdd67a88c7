// Writes a small research notebook into the data root (XDG_DATA_HOME) and the
// settings (XDG_CONFIG_HOME), for the manual's screenshots.
#include "notesdb/AuthorList.h"
#include "notesdb/Guid.h"
#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QMap>

#include <cstdio>

namespace
{
// One note of the sample notebook. The source counts the rows of kSources from 1: the 3 of the
// harbour map note becomes source id 1003.
struct SampleNote
{
    int source; // 0: none
    const char* category;
    const char* subcategory;
    const char* keyWords;
    const char* text;
};

// Bold lead-ins are the way researchers mark a note's subject.
const SampleNote kNotes[] = {
    {1, "River Trade", "Grain", "grain, prices",
     "Grain prices at the upper ports rose by a third in the dry summer of 1783, while the lower ports saw "
     "hardly any change."},
    {1, "River Trade", "Grain", "grain, weather",
     "The author links the failed harvests to the low water that kept barges at anchor for six weeks."},
    {1, "River Trade", "Barges", "barges, guilds",
     "Barge owners formed a guild in 1790 to share the cost of pilots through the narrows."},
    {2, "Climate", "Droughts", "weather, droughts",
     "Tree rings from the valley show four dry summers in a row, the longest run in three centuries."},
    {2, "Climate", "Floods", "weather, floods",
     "Spring floods after the dry years carried away two of the three wooden bridges."},
    {3, "River Trade", "Ports", "ports, maps",
     "The harbour map of 1801 marks warehouses for salt, timber and grain along the north quay."},
    {0, "Method", "Sources", "archives",
     "Ask the town archive whether the port ledgers for 1780 to 1795 survive."},
};

// One source with its single author; main makes one CAuthor and one CSource from each row.
struct SampleSource
{
    int type;
    int style;
    const char* title;
    const char* publication;
    const char* first;
    const char* last;
    int year;
};

// The order matters: notes name their source by its position here, so a row put in front would
// shift the source of every note that has one.
const SampleSource kSources[] = {
    {SourceBook, StyleChicagoHumanities, "Barges and Bread: The River Economy, 1750-1820",
     "Northgate University Press", "Helena", "Marsh", 1998},
    {SourceJournalArticle, StyleApa, "Four dry summers: a tree-ring record of the valley",
     "Journal of Regional Climate", "Tomas", "Ibarra", 2011},
    {SourceOnline, StyleMla, "Harbour map of 1801", "City Archive Online", "Ines", "Kovacs", 2019},
};

// Wraps a text in a minimal RTF document of 12 points. The text goes in as it is, so it must hold
// no backslash or brace, and it needs at least two spaces for the cut: "Grain prices at the..." is
// cut at 12, before the second space.
QString Rtf(const QString& text)
{
    // The first sentence's opening words in bold.
    const int cut = int(text.indexOf(u' ', text.indexOf(u' ') + 1));
    // Both parts go in with one arg call, so a "%1" inside the text would not be taken for a place
    // marker.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 {\\b %1}%2\\par}")
        .arg(text.left(cut), text.mid(cut));
}
} // namespace

// Builds authors and sources first, then the notes that point to them by id, then the list of
// shown notes and the settings. The first failure ends the run with 1, and what was written before
// it stays.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CAuthorList authors;
    CSourceList sources;
    for (int i = 0; i < int(std::size(kSources)); ++i)
    {
        const SampleSource& s = kSources[i];
        CAuthor author;
        author.m_nId = i + 1;
        author.m_strFirst = QString::fromUtf8(s.first);
        author.m_strLast = QString::fromUtf8(s.last);
        authors.AddAuthor(author);
        CSource source;
        // Gives 1001 to 1003; the notes below find the same ids as 1000 plus their source number.
        source.m_nId = 1001 + i;
        source.m_strGuidKey = CGuid().CreateNew();
        source.m_nType = s.type;
        source.m_nStyle = s.style;
        source.m_Fields.SetAt(FieldTitle, QString::fromUtf8(s.title));
        source.m_Fields.SetAt(FieldPublication, QString::fromUtf8(s.publication));
        // The rows give a year only, so January 1 fills up the date and the year-only mark is set
        // with it.
        source.m_Date = OleDate(s.year, 1, 1, 0, 0, 0);
        source.m_bDateValid = true;
        source.m_nYearOnly = 1;
        source.m_AuthorIds.AddTail(CIdList::Id(author.m_nId));
        sources.AddSource(source);
    }
    QString error;
    if (!authors.SaveFile(QStringLiteral("Data Files/Authors.dat"), &error) ||
        !sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), authors, &error))
    {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // Notes are grouped by the path each one gives for its file, so a file that holds several
    // notes is written once with all of them.
    QMap<QString, CNoteList> files;
    CIdList shown;
    // After the seven notes this stands at 1008, one past the last id used, and goes into
    // MaxNoteID as such.
    int id = 1001;
    for (const SampleNote& s : kNotes)
    {
        CNote n;
        n.m_nId = id++;
        // The id spreads the times: note 1001 gets day 2 + 1 = 3 and minute 41. The day stays
        // between 2 and 21, so it fits the month.
        n.m_dtCreated = n.m_dtModified = OleDate(2026, 3, 2 + n.m_nId % 20, 9, n.m_nId % 60, 0);
        n.m_strGuid = CGuid().CreateNew();
        n.m_strKeyWords = QString::fromUtf8(s.keyWords);
        n.m_strPlainText = QString::fromUtf8(s.text);
        n.m_strRtf = Rtf(n.m_strPlainText);
        n.m_Categories.Reset(true);
        // Level 0 is the category; level 1 is the subcategory and also names the category it
        // belongs to.
        n.m_Categories.SetLevel(CCategoryLevel(0, QString::fromUtf8(s.category), QString()));
        n.m_Categories.SetLevel(
            CCategoryLevel(1, QString::fromUtf8(s.subcategory), QString::fromUtf8(s.category)));
        if (s.source > 0)
            n.m_Source.m_nId = 1000 + s.source;
        files[n.GetFilePath()].AddNote(n);
        shown.AddTail(CIdList::Id(n.m_nId));
    }
    for (auto it = files.begin(); it != files.end(); ++it)
        if (!it.value().WriteNoteFile(it.key()))
            return 1;
    if (!shown.SaveToFile(AppPaths::GetFullPath(QStringLiteral("Data Files/LastViewList.dat"))))
        return 1;

    // No first-run questions, reports or agent in the pictures, and no question
    // when an editor closes.
    bool ok = CSettings::Write(CSettings::SaveWarning, 0) && CSettings::Write(CSettings::MaxNoteID, id) && CSettings::Write(CSettings::GetEmail, 0) &&
              CSettings::Write(CSettings::RunOnce, 0) && CSettings::Write(CSettings::CheckForUpdates, 0) &&
              CSettings::Write(CSettings::ProgVersion, QStringLiteral("1.34")) &&
              CSettings::Write(CSettings::Maximized, 0) &&
              CSettings::Write(CSettings::FrameRect, CRect(0, 0, 1000, 680));
    // The chain stops at the first setting that cannot be written; those before it stay.
    return ok ? 0 : 1;
}
