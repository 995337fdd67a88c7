/*
 * Gives the source browser's tests an application with cleared settings, and writes short rows out
 * as a sources file. Store saves through a list of its own and then loads the file into the
 * application, so disk and memory start out equal; call it before opening a window that shows the
 * sources. StoredIds reads the file afresh while Ids looks at a list in memory, which lets a test
 * tell a saved change from one held in memory only.
 */
#pragma once

#include "common/FakeSourceCells.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/SourceList.h"
#include "platform/Profile.h"

#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// A data root whose Sources.dat holds the given sources (books cited by
// title), an application object that has read them, and fixed cells.
class SourceBrowserTest : public ::testing::Test
{
protected:
    struct Row
    {
        int id;
        const char* title;
        const char* publication;
    };

    void SetUp() override
    {
        Profile::Open()->clear();
        app = std::make_unique<CNotesApp>();
    }

    void Store(std::initializer_list<Row> rows)
    {
        CSourceList sources;
        for (const Row& row : rows)
        {
            CSource s;
            s.m_nId = row.id;
            s.m_nType = SourceBook;
            s.m_nStyle = StyleGenericByTitle;
            s.m_strGuidKey = QStringLiteral("{G%1}").arg(row.id);
            s.m_Fields.SetAt(FieldTitle, QString::fromUtf8(row.title));
            s.m_Fields.SetAt(FieldPublication, QString::fromUtf8(row.publication));
            sources.AddSource(s);
        }
        ASSERT_TRUE(sources.SaveFile(kSourcesFile, app->m_Authors));
        ASSERT_EQ(app->m_Sources.LoadFile(kSourcesFile, app->m_Authors), NoteFileStatus::Ok);
    }

    QList<int> StoredIds() const
    {
        CSourceList stored;
        stored.LoadFile(kSourcesFile, app->m_Authors);
        QList<int> ids;
        // With true, GetSource takes a position in the list instead of a source id.
        for (int i = 0; i < stored.GetCount(); ++i)
            ids.append(stored.GetSource(i, true)->m_nId);
        return ids;
    }

    static QList<int> Ids(const CSourceList& list)
    {
        QList<int> ids;
        for (int i = 0; i < list.GetCount(); ++i)
            ids.append(list.GetSource(i, true)->m_nId);
        return ids;
    }

    const QString kSourcesFile = QStringLiteral("Data Files/Sources.dat");
    // Declared before app, so the data folder and the cells outlive the application that uses
    // them.
    TestSupport::ScopedDataRoot root;
    FakeSourceCells cells;
    std::unique_ptr<CNotesApp> app;
};
