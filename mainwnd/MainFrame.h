#pragma once

#include "notesdb/IdList.h"

#include <QMainWindow>

// The main window of the program.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);

    // An id list becomes the current list; an unchanged list does nothing.
    void ApplyViewList(const CIdList& ids);
};
