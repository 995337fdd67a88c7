/*
 * Builds and fills a modal dialog that compares two notes, each held as the dialog's own copy. The
 * constructor only creates the controls; DoModal runs OnInitDialog, which fills the list, loads
 * both texts and then marks lines, so the boxes have to be loaded before the marking. HeaderText,
 * Differences and HighlightChangedLines are static and work from their arguments alone, without a
 * dialog. The list compares the notes' stored data, while the marks compare the text as wrapped on
 * screen, so they depend on font and box width.
 */
#include "panels/ImportDifferencesDlg.h"

#include "mainwnd/NoteEditCtrl.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/SourceList.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"
#include "tools/DialogTemplate.h"
#include "widgets/Orv3StageButton.h"
#include "widgets/PaperPalette.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>

namespace
{
// Template 173 in pixels.
constexpr QSize kClient(680, 640);
constexpr QRect kHeader(10, 8, 660, 40);
constexpr QRect kDifferencesGroup(10, 52, 660, 240);
constexpr int kTextTop = 322;
constexpr int kTextHeight = 250;
// Both text boxes share this width, because the comparison of wrapped lines only makes sense when
// both wrap at the same place.
constexpr int kTextWidth = 325;
constexpr int kFirstColumn = 170;
constexpr int kNarrowFirstColumn = 153;
constexpr int kWideListRows = 15;
// The indentation alone ties a detail row to the heading row above it; the list has no tree
// structure.
const QString kSubRow = QStringLiteral("         ");
const QString kTimeFormat = QStringLiteral("%m/%d/%Y  -  %I:%M:%S %p");

QString Count(int value)
{
    return QString::number(value);
}

// Counts QChar units, so a character outside the basic plane, such as an emoji, counts as two.
QString Characters(const QString& text)
{
    return QStringLiteral("%1 characters").arg(text.size());
}

// Names as the citation lists them: first initial, middle initial, last name.
QString JoinNames(const QStringList& names)
{
    return names.join(QStringLiteral(",  "));
}

QString AuthorName(const CAuthor& author)
{
    return author.FormatFirstLastSpaced(true, false, true);
}

QString OwnAuthors(const CSource& source)
{
    QStringList names;
    for (int i = 0; i < source.m_Authors.GetCount(); ++i)
        names << AuthorName(*source.m_Authors.GetAt(i));
    return JoinNames(names);
}

// The stored source is read through author ids, not author objects. An id with no entry in the
// table is skipped without leaving a gap: ids 4, 9 and 12 with no author 9 give two joined names.
QString TableAuthors(const CSource& source, const CAuthorList& authors)
{
    QStringList names;
    for (int i = 0; i < source.m_AuthorIds.GetCount(); ++i)
        if (const CAuthor* author = authors.FindById(int(source.m_AuthorIds.GetAt(i))))
            names << AuthorName(*author);
    return JoinNames(names);
}

// Differences asks for titles up to the longer list's count, so this relies on GetAt giving null
// past the end of the shorter list. That null becomes an empty cell, whereas an existing
// attachment without a title gets the placeholder.
QString Title(const CAttachmentList& list, int index)
{
    const CAttachment* attachment = list.GetAt(index);
    if (!attachment)
        return QString();
    return attachment->m_strTitle.isEmpty() ? QStringLiteral("<UNTITLED>") : attachment->m_strTitle;
}

// One display line of a box: where it starts and its text without the break.
struct DisplayLine
{
    int start;
    QString text;
};

QList<DisplayLine> DisplayLines(QTextDocument& document)
{
    QList<DisplayLine> lines;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        layout->blockBoundingRect(block); // lays the block out
        const QTextLayout* text = block.layout();
        // A block without lines still adds an empty entry, so it keeps its place in the index by
        // index comparison and later lines do not move up.
        if (!text || text->lineCount() == 0)
        {
            lines.append({block.position(), QString()});
            continue;
        }
        for (int i = 0; i < text->lineCount(); ++i)
        {
            const QTextLine line = text->lineAt(i);
            // The line's start is relative to its block, so the block's position is added to get a
            // document position for Mark. In a block at 100, a wrapped line that begins at
            // character 42 starts at 142.
            lines.append(
                {block.position() + line.textStart(), block.text().mid(line.textStart(), line.textLength())});
        }
    }
    return lines;
}

// The lines compared are the lines shown: the box wraps at its viewport's
// width from here on (the dialog keeps its size), and is laid out now rather
// than when it is first shown.
void LayOutNow(CNoteEditCtrl* box)
{
    // The event has to come before the width is read below, otherwise the wrap width would be
    // taken from a viewport that has not been placed yet.
    QResizeEvent resize(box->size(), QSize());
    QCoreApplication::sendEvent(box, &resize); // places the viewport
    box->setLineWrapColumnOrWidth(box->viewport()->width());
    box->setLineWrapMode(QTextEdit::FixedPixelWidth);
}

// Merging changes the background only, so fonts and colours from the note's RTF stay. No character
// is inserted or removed, which keeps positions collected earlier valid. When both ends are equal
// nothing is selected and no text is coloured.
void Mark(QTextDocument& document, int from, int to)
{
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setBackground(ColorFromColorref(CImportDifferencesDlg::kChangedLineColor));
    cursor.mergeCharFormat(format);
}
} // namespace

// The notes are taken by value and moved into members, so the caller's notes need not outlive the
// dialog. The list and the text boxes stay empty until OnInitDialog runs.
CImportDifferencesDlg::CImportDifferencesDlg(CNote importNote, CNote databaseNote, QWidget* parent)
    : QDialog(parent), m_ImportNote(std::move(importNote)), m_DatabaseNote(std::move(databaseNote))
{
    setObjectName(QStringLiteral("CImportDifferencesDlg"));
    setWindowTitle(QStringLiteral("Import Note and Database Note Difference Overview"));
    setWindowIcon(QIcon(IconResourcePath(128)));
    setFixedSize(kClient);
    CreateControls();
    connect(m_btnClose, &QAbstractButton::clicked, this, [this] { done(IDOK); });
}

CImportDifferencesDlg::~CImportDifferencesDlg() = default;

void CImportDifferencesDlg::CreateControls()
{
    m_stcHeader = new QLabel(this);
    m_stcHeader->setObjectName(QString::number(IDC_HEADER));
    m_stcHeader->setAlignment(Qt::AlignCenter);
    m_stcHeader->setWordWrap(true);
    m_stcHeader->setGeometry(kHeader);

    auto* group = new QGroupBox(QStringLiteral("Differences"), this);
    group->setGeometry(kDifferencesGroup);
    // The table is a child of the dialog, not of the group box, so its geometry is in dialog
    // coordinates. Being created after the group box, it is stacked above it.
    m_lstDifferences = new QTableWidget(this);
    m_lstDifferences->setObjectName(QString::number(IDC_DIFFERENCES));
    m_lstDifferences->setGeometry(kDifferencesGroup.adjusted(10, 20, -10, -10));
    m_lstDifferences->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstDifferences->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstDifferences->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstDifferences->setShowGrid(true);
    m_lstDifferences->verticalHeader()->hide();
    m_lstDifferences->verticalHeader()->setDefaultSectionSize(20);
    m_lstDifferences->horizontalHeader()->setHighlightSections(false);
    m_lstDifferences->horizontalHeader()->setStretchLastSection(false);

    // 680 - 10 - 325 = 345, which leaves the same margin of 10 pixels on the right as the import
    // box has on the left.
    const int left = kClient.width() - 10 - kTextWidth;
    const auto label = [this](const QString& text, int x, int y, int width)
    {
        auto* caption = new QLabel(text, this);
        caption->setGeometry(x, y, width, 18);
    };
    label(QStringLiteral("Import Note's Text:"), 10, kTextTop - 22, kTextWidth);
    label(QStringLiteral("Database Note's Text:"), left, kTextTop - 22, kTextWidth);
    const auto textBox = [this](int id, int x)
    {
        auto* box = new CNoteEditCtrl(this);
        box->setObjectName(QString::number(id));
        box->setReadOnly(true);
        SetPaperPalette(*box);
        // This has to follow setReadOnly, which resets the interaction flags; in the other order
        // keyboard selection would be lost.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // A scroll bar that came and went with the text's length would narrow one viewport and not
        // the other, and the same text would then wrap differently in the two boxes.
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setGeometry(x, kTextTop, kTextWidth, kTextHeight);
        return box;
    };
    m_ctlImportText = textBox(IDC_IMPORT_TEXT, 10);
    m_ctlDatabaseText = textBox(IDC_DATABASE_TEXT, left);
    label(QStringLiteral("Changed lines are highlighted in the Import Note's text box."), 10,
          kTextTop + kTextHeight + 6, 500);

    m_btnClose = new COrv3StageButton(this);
    m_btnClose->setObjectName(QString::number(IDC_CLOSE));
    m_btnClose->setGeometry(kClient.width() - 10 - 90, kClient.height() - 10 - 30, 90, 30);
}

// Fills the dialog before exec shows it. The Close button makes the result IDOK; leaving with
// Escape gives QDialog's rejected result.
int CImportDifferencesDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

void CImportDifferencesDlg::OnInitDialog()
{
    m_btnClose->LoadBitmaps(this, 285, 287, 286);
    m_btnClose->SizeToBitmap(true, true);

    m_strHeader = HeaderText(m_ImportNote.m_dtModified, m_DatabaseNote.m_dtModified);

    m_lstDifferences->setColumnCount(3);
    m_lstDifferences->setHorizontalHeaderLabels(
        {QStringLiteral("Difference"), QStringLiteral("Import Note"), QStringLiteral("Database Note")});
    m_lstDifferences->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
    m_lstDifferences->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignCenter);
    // The list is 640 pixels wide, so each value column gets (640 - 170) / 2 - 2 = 233, and the
    // three columns take 636, just under the full width.
    const int valueWidth = (m_lstDifferences->width() - kFirstColumn) / 2 - 2;
    m_lstDifferences->setColumnWidth(0, kFirstColumn);
    m_lstDifferences->setColumnWidth(1, valueWidth);
    m_lstDifferences->setColumnWidth(2, valueWidth);
    FillDifferences();
    // Room for the scroll bar.
    if (m_lstDifferences->rowCount() > kWideListRows)
        m_lstDifferences->setColumnWidth(0, kNarrowFirstColumn);

    // Both texts have to be in place before the marking, and a later load would replace the marked
    // text.
    StreamInRtf(m_ctlImportText, m_ImportNote);
    StreamInRtf(m_ctlDatabaseText, m_DatabaseNote);
    HighlightChangedLines(m_ctlImportText, m_ctlDatabaseText);

    DialogTemplate::PrepareToShow(this, parentWidget());
    m_stcHeader->setText(m_strHeader);
}

void CImportDifferencesDlg::FillDifferences()
{
    // Empty tables stand in when there is no application object, so the comparison still runs,
    // just without stored sources and authors to look up.
    static const CSourceList noSources;
    static const CAuthorList noAuthors;
    const QList<Row> rows = Differences(m_ImportNote, m_DatabaseNote, theApp ? theApp->m_Sources : noSources,
                                        theApp ? theApp->m_Authors : noAuthors);
    // Dropping earlier rows first keeps a repeated call from listing the differences twice.
    m_lstDifferences->setRowCount(0);
    for (const Row& row : rows)
    {
        const int index = m_lstDifferences->rowCount();
        m_lstDifferences->insertRow(index);
        m_lstDifferences->setItem(index, 0, new QTableWidgetItem(row.label));
        for (const auto& [column, value] : {std::pair{1, row.importValue}, std::pair{2, row.databaseValue}})
        {
            auto* item = new QTableWidgetItem(value);
            item->setTextAlignment(Qt::AlignCenter);
            m_lstDifferences->setItem(index, column, item);
        }
    }
}

void CImportDifferencesDlg::StreamInRtf(CNoteEditCtrl* box, const CNote& note)
{
    box->Setup(nullptr, false, false);
    box->EnableContextMenu(false);
    // A note without RTF skips the load, and its box shows just what Setup left in it.
    if (!note.m_strRtf.isEmpty())
        box->LoadRtf(note.m_strRtf);
    box->moveCursor(QTextCursor::Start);
}

QString CImportDifferencesDlg::HeaderText(const OleDate& importTime, const OleDate& databaseTime)
{
    if (!importTime.IsValid() || !databaseTime.IsValid())
        return QString();
    const qint64 import = importTime.ToSeconds();
    const qint64 database = databaseTime.ToSeconds();
    if (import == database)
        return QString();
    // The span is kept positive, since the words OLDER and NEWER carry the direction.
    const qint64 span = import < database ? database - import : import - database;
    const QString pattern = import < database
                                ? QStringLiteral("The import note is %1 days, %2 hours, and %3 minutes OLDER "
                                                 "than the same note currently in "
                                                 "the database.")
                                : QStringLiteral("The import note is %1 days, %2 hours, and %3 minutes NEWER "
                                                 "than the same note currently in "
                                                 "the database.");
    // Whole units are cut, not rounded: 90061 seconds give 1 day, 25 % 24 = 1 hour and 1501 % 60 =
    // 1 minute, and the last second is dropped. Times less than a minute apart therefore read as 0
    // days, 0 hours, and 0 minutes.
    return pattern.arg(span / 86400).arg(span / 3600 % 24).arg(span / 60 % 60);
}

// Rows come out in a fixed order. The date row is added even when both dates are equal, so the
// result is never empty; the other groups depend on their own conditions.
QList<CImportDifferencesDlg::Row> CImportDifferencesDlg::Differences(const CNote& importNote,
                                                                     const CNote& databaseNote,
                                                                     const CSourceList& sources,
                                                                     const CAuthorList& authors)
{
    QList<Row> rows;
    rows.append({QStringLiteral("Date Last Modified:"), importNote.m_dtModified.Format(kTimeFormat),
                 databaseNote.m_dtModified.Format(kTimeFormat)});

    // Plain text is compared, so a change in formatting alone adds no row. The row shows lengths
    // only, which can be equal although the texts differ.
    if (importNote.m_strPlainText != databaseNote.m_strPlainText)
        rows.append({QStringLiteral("Text Changed:"), Characters(importNote.m_strPlainText),
                     Characters(databaseNote.m_strPlainText)});

    // The same names at other levels are no change.
    if (importNote.m_Categories.NamesDiffer(databaseNote.m_Categories))
    {
        rows.append({QStringLiteral("Categories Changed:"), QString(), QString()});
        for (int level = 0; level < 4; ++level)
        {
            // Levels are looked up from 0 but labelled from 1. A level gets a row only when both
            // notes have it, and it gets one whether or not its name changed.
            const CCategoryLevel* mine = importNote.m_Categories.FindLevel(level);
            const CCategoryLevel* theirs = databaseNote.m_Categories.FindLevel(level);
            if (mine && theirs)
                rows.append({kSubRow + QStringLiteral("Level %1:").arg(level + 1), mine->m_strName,
                             theirs->m_strName});
        }
    }

    // The database note contributes just the id of its source; the details come from the table. An
    // unknown id falls back to a default source, so the code below needs no null checks.
    const CSource* stored = sources.GetSource(databaseNote.m_Source.m_nId);
    const CSource database = stored ? *stored : CSource();
    const CSource& import = importNote.m_Source;
    // The key alone decides. Sources with equal keys add no rows even if their titles or authors
    // differ, and once the keys differ all the details are listed, equal ones included.
    if (import.m_strGuidKey != database.m_strGuidKey)
    {
        rows.append({QStringLiteral("Source Changed:"), QString(), QString()});
        rows.append({kSubRow + QStringLiteral("Type:"), CSource::GetTypeName(import.m_nType),
                     CSource::GetTypeName(database.m_nType)});
        const auto field = [&](const QString& label, int index) {
            rows.append({kSubRow + label, import.m_Fields.GetAt(index), database.m_Fields.GetAt(index)});
        };
        field(QStringLiteral("Title:"), 0);
        field(QStringLiteral("Publication:"), 1);
        rows.append(
            {kSubRow + QStringLiteral("Author(s):"), OwnAuthors(import), TableAuthors(database, authors)});
        field(QStringLiteral("Date:"), 2);
    }

    if (importNote.m_strKeyWords != databaseNote.m_strKeyWords)
        rows.append(
            {QStringLiteral("Key Words Changed:"), importNote.m_strKeyWords, databaseNote.m_strKeyWords});

    const CAttachmentList& mine = importNote.m_Attachments;
    const CAttachmentList& theirs = databaseNote.m_Attachments;
    // Attachments are listed whenever either note has some, changed or not. Titles are paired by
    // position, not by name: three import files against one stored file give the count row and
    // three title rows, the last two with an empty database cell.
    if (mine.GetCount() > 0 || theirs.GetCount() > 0)
    {
        rows.append({QStringLiteral("Attached Files:"), Count(mine.GetCount()), Count(theirs.GetCount())});
        for (int i = 0; i < std::max(mine.GetCount(), theirs.GetCount()); ++i)
            rows.append({QString(), Title(mine, i), Title(theirs, i)});
    }
    return rows;
}

// Lines are paired by index with no attempt to realign. An extra line near the top of the import
// text shifts what follows, so the lines below it are marked too wherever they no longer match
// their new partner.
void CImportDifferencesDlg::HighlightChangedLines(CNoteEditCtrl* importBox, CNoteEditCtrl* databaseBox)
{
    LayOutNow(importBox);
    LayOutNow(databaseBox);
    QTextDocument& import = *importBox->document();
    const QList<DisplayLine> mine = DisplayLines(import);
    const QList<DisplayLine> theirs = DisplayLines(*databaseBox->document());
    const int common = int(std::min(mine.size(), theirs.size()));
    for (int i = 0; i < common; ++i)
        if (mine[i].text != theirs[i].text)
            Mark(import, mine[i].start, mine[i].start + int(mine[i].text.size()));
    // What the database note does not have at all, as one region.
    if (mine.size() > theirs.size())
        Mark(import, mine[common].start, import.characterCount() - 1);
    importBox->moveCursor(QTextCursor::Start);
    databaseBox->moveCursor(QTextCursor::Start);
}
