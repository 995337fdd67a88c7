#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>

class CFindReplaceDlg;
class CLockIndicators;
class CPrintApp;
class CPrintDoc;
class CFontInfo;
class CPrintView;
class QAction;
class QLabel;
class QMenu;

// The print/save program's own frame; the namespace keeps it apart from the
// main program's frame of the same name.
namespace Folvane
{
// The fixed-size main window around the view: the menus, the tool bar with
// Save and Print, the status bar, the font command and the include options.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    CMainFrame(CPrintApp& app, CPrintDoc& doc);
    ~CMainFrame() override;

    CPrintView* GetActiveView() const { return m_pView; }
    // A command of the menus, keys or tool bar by its id; null for none.
    QAction* Action(int id) const { return m_Commands.value(id); }
    QMenu* OptionsMenu() const { return m_pOptionsMenu; }
    CLockIndicators& LockIndicators() const { return *m_pLockIndicators; }

    // Sources mode: the include options are greyed for good and the font
    // command names the sources.
    void ShowSourcesMode();

    void OnChangeFont();
    void OnIncludeSources();
    void OnIncludeCategories();
    void OnIncludeAttachedFiles();
    // The check marks of the include options; their enabled state is left alone.
    void UpdateIncludeChecks();
    // While the document is composed, what would act on it (saving, printing,
    // finding, editing, composing again) is greyed and the view read-only.
    void SetComposing(bool composing);

    // Stands in for the font dialog: edits the font and says whether it was
    // accepted. Tests script the dialog through it.
    using FontChooser = std::function<bool(CFontInfo& font)>;
    void SetFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void PreCreateWindow();
    void OnCreate();
    void BuildMenus();
    void BuildEditMenu(QMenu* menu);
    QAction* AddCommand(QMenu* menu, int id, const QString& text, const QString& prompt,
                        const QList<QKeySequence>& keys, std::function<void()> handler);
    void Rebuild();
    void ShowFindDialog(bool replace);
    void OnEditRepeat();
    void OnEditPasteSpecial();
    void UpdateEditCommands();

    CPrintApp& m_app;
    CPrintDoc& m_doc;
    CPrintView* m_pView = nullptr;
    QMenu* m_pOptionsMenu = nullptr;
    QLabel* m_pReady = nullptr;
    CLockIndicators* m_pLockIndicators = nullptr;
    CFindReplaceDlg* m_pFindDlg = nullptr;
    QHash<int, QAction*> m_Commands;
    FontChooser m_chooseFont;
    bool m_bComposing = false;
};
} // namespace Folvane
