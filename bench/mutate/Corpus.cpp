/*
 * Builds the inputs the mutations start from and, on the way, a data root on disk. RTF seeds come
 * first, from the fixtures, the generated bodies and BuildDocument. Authors, sources and notes are
 * then made by index formulas, saved by their lists' own writers and read back as bytes, so a data
 * seed is what reached the disk. The records refer to one another by id: sources name authors 1 to
 * 4, and six of the nine notes name a source above 1001. Checksum condenses the seeds once Build
 * has filled them.
 */
#include "mutate/Corpus.h"

#include "notesdb/AuthorList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "support/Generator.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace
{
// A fixed moment instead of the clock: it goes into note records and the export, where the current
// time would change the seed bytes and the checksum from run to run.
const OleDate kWhen(2006, 3, 15, 14, 5, 9);

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document with what the writer writes: runs of every format, numbered and
// bulleted paragraphs, a link, a picture, symbol and far-off characters.
void BuildDocument(QTextDocument& doc, int variant)
{
    using namespace RtfBlockProps;
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(10 + variant);
    QTextCharFormat f = plain;
    c.insertText(QStringLiteral("Plain, "), plain);
    f.setFontWeight(QFont::Bold);
    f.setFontItalic(variant % 2 == 0);
    c.insertText(QStringLiteral("bold"), f);
    // Each new format starts again from plain; otherwise bold would carry over into this run, and
    // its colours into the link.
    f = plain;
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    f.setForeground(QColor(200, 10, 10));
    f.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral(" marked: "), f);
    f = plain;
    f.setAnchor(true);
    // The address holds quotation marks, the same character that encloses the address in an RTF
    // HYPERLINK field.
    f.setAnchorHref(QStringLiteral("https://example.org/a?b=\"c\""));
    c.insertText(QStringLiteral("a link"), f);
    // Braces and the backslash are RTF's own syntax, so the writer has to escape them. The emoji
    // lies beyond 16 bits and takes two QChars, a surrogate pair.
    c.insertText(QString::fromUtf8(" \u2192 caf\u00e9 \u0416 \U0001F600\t{x}\\"), plain);
    QTextCharFormat symbol = plain;
    symbol.setFontFamilies({QStringLiteral("Wingdings")});
    c.insertText(QString(QChar(0xF0E0)), symbol);
    // The variant turns the order of the styles, so each of the four variants opens with another
    // one: variant 1 runs lower letter, upper roman, bullet, Arabic.
    const int styles[] = {ListArabic, ListLowerLetter, ListUpperRoman, ListBullet};
    for (int i = 0; i < 4; ++i)
    {
        QTextBlockFormat list;
        ApplyList(list, styles[(i + variant) % 4], 1 + variant, 300 * (i % 2), kDefaultListTab);
        c.insertBlock(list, plain);
        c.insertText(QStringLiteral("item %1").arg(i), plain);
    }
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTabPositions({QTextOption::Tab(100, QTextOption::RightTab)});
    c.insertBlock(centred, plain);
    QImage picture(4 + variant, 3, QImage::Format_RGB32);
    picture.fill(QColor(10, 20 * variant, 30));
    // The picture is found by name: the resource's URL and the image format's name below must stay
    // the same text. It is 4 to 7 pixels wide and 3 high but shown at 8 by 6, so pixel size and
    // display size differ.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("picture")), picture);
    QTextImageFormat image;
    image.setName(QStringLiteral("picture"));
    image.setWidth(8);
    image.setHeight(6);
    c.insertImage(image);
    c.insertText(QStringLiteral("\tend"), plain);
}

// Remainders of different sizes vary the properties against each other. For i = 7 they give type
// 1, style 7, indent 3, limit 2, a valid date of 8 August 1997 and four authors. The month and day
// are both 1 + i, which stays a real date for these eight sources. Field 2 is left unset in each.
CSourceList MakeSources()
{
    CSourceList sources;
    for (int i = 0; i < 8; ++i)
    {
        CSource s;
        s.m_nId = 1001 + i;
        // Padding to two digits keeps the last group at twelve digits: i = 7 ends in 0E07.
        s.m_strGuidKey = QStringLiteral("{1234ABCD-EF01-ab2c-0102-0A0B0C0D0E%1}").arg(i, 2, 10, QChar(u'0'));
        s.m_nType = 1 + i % 7;
        s.m_nStyle = (i * 5) % 14;
        s.m_nIndent = i % 4;
        s.m_nEtAlLimit = 1 + i % 3;
        s.m_bDateValid = i % 3 != 0;
        s.m_Date = OleDate(1990 + i, 1 + i, 1 + i, 0, 0, 0);
        s.m_nYearOnly = i % 2;
        // Ids 1 to 4 at most, which are the ids MakeAuthors sets; change the two together.
        for (int a = 1; a <= 1 + i % 4; ++a)
            s.m_AuthorIds.AddTail(CIdList::Id(a));
        for (int field = 0; field < 9; ++field)
            if (field != 2)
                s.m_Fields.SetAt(field,
                                 QStringLiteral("Field %1 of %2, vol. %3").arg(field).arg(i).arg(i + 2));
        sources.AddSource(s);
    }
    return sources;
}

// The names cover a full set of parts, a missing middle initial, a last name of several words and
// a last name alone.
CAuthorList MakeAuthors()
{
    CAuthorList authors;
    const char* const names[][3] = {{"Ada", "B", "Lovelace"},
                                    {"Charles", "", "Babbage"},
                                    {"M", "Q", "de la Cruz"},
                                    {"", "", "Anonymous"}};
    for (int i = 0; i < 4; ++i)
    {
        CAuthor a;
        a.m_nId = i + 1;
        a.m_strFirst = QString::fromLatin1(names[i][0]);
        a.m_strMiddleInitial = QString::fromLatin1(names[i][1]);
        a.m_strLast = QString::fromLatin1(names[i][2]);
        authors.AddAuthor(a);
    }
    return authors;
}

CNote MakeNote(int i)
{
    CNote n;
    n.m_nId = 1 + i;
    n.m_dtCreated = kWhen;
    n.m_dtModified = kWhen;
    n.m_strGuid = QStringLiteral("{ABCD1234-EF01-ab2c-0102-0A0B0C0D0E%1}").arg(i, 2, 10, QChar(u'0'));
    n.m_strKeyWords = QStringLiteral("trade, river %1, climate").arg(i);
    n.m_bSpellCheck = i % 2 == 0;
    QString rtf, plain;
    BenchGenerator::MakeRichBody(i, 2112, rtf, plain);
    n.m_strRtf = rtf;
    n.m_strPlainText = plain;
    n.m_Categories.Reset(true);
    n.m_Categories.SetLevel(CCategoryLevel(0, QStringLiteral("History"), QString()));
    if (i % 2)
        n.m_Categories.SetLevel(CCategoryLevel(1, QStringLiteral("Rivers"), QStringLiteral("History")));
    // Notes 0, 3 and 6 have no source. The others name 1001 + i, and i = 8 gives 1009, one past
    // the last id MakeSources sets.
    n.m_Source.m_nId = i % 3 == 0 ? -1 : 1001 + i;
    // None, one or two attachments. The first name is that of the picture Build saves in the image
    // folder.
    for (int a = 0; a < i % 3; ++a)
    {
        CAttachment attachment;
        attachment.m_strStoredFileName =
            a == 0 ? QStringLiteral("0000001.png") : QStringLiteral("0000002.pdf");
        attachment.m_strAttachedFileName = QStringLiteral("attached%1.%2").arg(a).arg(a == 0 ? "png" : "pdf");
        attachment.m_strTitle = QStringLiteral("Title %1").arg(a);
        attachment.SetType(-1);
        attachment.m_dImageZoom = 0.5 + a;
        attachment.m_nImageShift = 3 * a;
        n.m_Attachments.Add(attachment);
    }
    return n;
}
} // namespace

// Nothing is cleared first, so a second call on the same Corpus would add the seeds again. The
// data writers are chained through written, and a failure among them is reported once, before
// their files are read back.
bool Corpus::Build(const QString& sourceDir, QString& why)
{
    // RTF: the fixtures, note bodies as the bench data has them, documents as
    // the writer writes them in both forms, and the fixtures written back.
    std::vector<QByteArray>& rtf = seeds[Target::Rtf];
    const QDir fixtures(sourceDir + QStringLiteral("/tests/fixtures/rtf"));
    // Sorted by name, because the position of a seed in the list is part of what identifies an
    // input.
    const QStringList names = fixtures.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
    {
        why = QStringLiteral("no RTF fixtures in %1").arg(fixtures.path());
        return false;
    }
    for (const QString& name : names)
    {
        // Each fixture gives two neighbouring seeds: its own bytes, then the writer's version of
        // the document read from them.
        rtf.push_back(ReadFile(fixtures.filePath(name)));
        QTextDocument doc;
        RtfReader::ReadDocument(rtf.back(), doc);
        rtf.push_back(RtfWriter::Write(doc));
    }
    for (int i = 0; i < 4; ++i)
    {
        QString body, plain;
        BenchGenerator::MakeRichBody(i, 2112, body, plain);
        rtf.push_back(RtfReader::ToBytes(body));
        QTextDocument doc;
        BuildDocument(doc, i);
        rtf.push_back(RtfWriter::Write(doc, i % 2 ? RtfWriter::Form::Delimited : RtfWriter::Form::Compact));
    }

    // The data root, every file written by the program's own writers.
    const QString store = AppPaths::GetFullPath(QStringLiteral("Data Files/Images"));
    // The folders must exist before the writers run: Notes takes the note files, Mutate the
    // export, and Written what the runs in Targets.cpp save.
    for (const char* folder : {"Data Files/Notes", "Data Files/Mutate", "Data Files/Written"})
        QDir().mkpath(AppPaths::GetFullPath(QString::fromLatin1(folder)));
    QDir().mkpath(store);
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(store + QStringLiteral("/0000001.png"));
    const CAuthorList authors = MakeAuthors();
    CSourceList sources = MakeSources();
    // The Seed copies stay apart from the paths the targets read, so RunSources and RunAuthors can
    // load a partner file that was not mutated.
    bool written = authors.SaveFile(QStringLiteral("Data Files/Authors.dat")) &&
                   authors.SaveFile(QStringLiteral("Data Files/SeedAuthors.dat")) &&
                   sources.SaveFile(QStringLiteral("Data Files/Sources.dat"), authors) &&
                   sources.SaveFile(QStringLiteral("Data Files/SeedSources.dat"), authors);
    CNoteList all;
    for (int file = 0; file < 3; ++file)
    {
        CNoteList notes;
        // Three files of three notes: file 1 holds i = 3 to 5, whose note ids are 4 to 6.
        for (int i = file * 3; i < file * 3 + 3; ++i)
            notes.AddNote(MakeNote(i));
        all.AppendList(notes);
        const QString path =
            AppPaths::GetFullPath(QStringLiteral("Data Files/Notes/DAY0%1012006.dat").arg(file + 1));
        written = written && notes.WriteNoteFile(path);
        seeds[Target::NoteFile].push_back(ReadFile(path));
    }
    CIdList ids = all.GetNoteIds();
    // The first id is added a second time, so the list handed to the writer has a duplicate.
    ids.AddTail(ids.GetAt(0));
    const QString lastView = AppPaths::GetFullPath(QStringLiteral("Data Files/LastViewList.dat"));
    written = written && ids.SaveToFile(lastView);

    DatStream exported;
    const QString exportPath = TargetPath(Target::Export);
    exported.OpenWrite(exportPath);
    WriteDoubleField(DATA_VERSION, &exported);
    WriteTimeField(kWhen, &exported);
    // The count comes before the records, and each note record is followed by one source record. A
    // note whose source is not found still gets a blank one, which keeps the pairs in step.
    WriteIntField(all.GetCount(), &exported);
    for (int i = 0; i < all.GetCount(); ++i)
    {
        const CNote& note = *all.GetAt(i);
        note.Write(&exported);
        const CSource* found = sources.GetSource(note.GetSourceId());
        // A copy, so the date set on it does not reach the list that writes the bibliography
        // below.
        CSource source = found ? *found : CSource();
        source.m_Date = kWhen;
        source.WriteExportRecord(&exported, authors);
    }
    written = written && exported.Commit() &&
              all.WritePrintPreviewFile(TargetPath(Target::PrintPreview), authors) &&
              sources.WriteBibliographyFile(TargetPath(Target::Bib), authors);
    if (!written)
    {
        why = QStringLiteral("the data root below %1 could not be written")
                  .arg(AppPaths::GetFullPath(QStringLiteral("Data Files")));
        return false;
    }
    // The RTF and note file seeds were collected above; these six are read only now that their
    // writers have succeeded.
    for (Target target : {Target::Sources, Target::Authors, Target::LastView, Target::Export,
                          Target::PrintPreview, Target::Bib})
        seeds[target].push_back(ReadFile(TargetPath(target)));
    for (Target target : kDataTargets)
        for (const QByteArray& seed : seeds[target])
            dataFiles.push_back(seed);
    return true;
}

// The map runs in the order of its keys and each list in the order Build filled it, so a changed
// order changes the sum as well. The data files are left out because they are copies of seeds.
// Twelve of SHA-1's forty hex digits are kept.
QByteArray Corpus::Checksum() const
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const auto& [target, list] : seeds)
        for (const QByteArray& seed : list)
            hash.addData(seed);
    return hash.result().toHex().left(12);
}
