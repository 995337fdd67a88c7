#pragma once

#include "platform/spell/SpellTypes.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QCheckBox;
class SpellService;

// "More Options" of the spelling page: which words the spelling service
// leaves unchecked. OK applies the choice and stores it in the service's
// options file.
class CSpellOptionsDlg : public QDialog
{
    Q_OBJECT

public:
    CSpellOptionsDlg(SpellService& service, QWidget* parent = nullptr);

    void accept() override;

    QCheckBox* OptionBox(SpellOption option) const;

private:
    SpellService& m_Service;
    QList<QPair<SpellOption, QCheckBox*>> m_Boxes;
};
