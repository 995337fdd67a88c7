#pragma once

#include "platform/OleDate.h"

#include <QTime>
#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

// A date picker whose check box allows "no date": unchecked, the picker keeps
// its date but holds none. Only the user's changes are announced.
class CDatePickerCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CDatePickerCtrl(QWidget* parent = nullptr);

    // Puts the date into the picker and checks the box; an invalid date
    // leaves the picker's date as it was.
    void SetDate(const OleDate& date);
    // Clears the check box; the date stays for when the user checks it again.
    void SetNoDate();
    bool HasDate() const;
    // The picker's date and time of day, whether or not it holds a date.
    OleDate GetDate() const;
    // A display format of QDateTimeEdit ("M/dd/yyyy").
    void SetFormat(const QString& format);
    QString Format() const;

    QCheckBox* CheckBox() const { return m_chkDate; }
    QDateTimeEdit* Edit() const { return m_dtEdit; }

signals:
    // The user checked or cleared the box or changed the date.
    void dateTimeChanged();

private:
    void UpdateEnabled();

    QCheckBox* m_chkDate = nullptr;
    QDateTimeEdit* m_dtEdit = nullptr;
    // The edit shows no time; the time of day of the date put in is kept.
    QTime m_tTime;
    bool m_bSetting = false;
};
