#include "panels/DatePickerCtrl.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>

CDatePickerCtrl::CDatePickerCtrl(QWidget* parent) : QWidget(parent)
{
    m_chkDate = new QCheckBox(this);
    m_dtEdit = new QDateTimeEdit(this);
    m_tTime = QTime::currentTime();
    m_dtEdit->setDate(QDate::currentDate());
    m_dtEdit->setCalendarPopup(true);
    // The dates a record can hold.
    m_dtEdit->setDateTimeRange(QDateTime(QDate(100, 1, 1), QTime(0, 0)),
                               QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    m_dtEdit->setDisplayFormat(QStringLiteral(" M/dd/yyyy"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_chkDate);
    layout->addWidget(m_dtEdit, 1);
    setFocusProxy(m_dtEdit);

    connect(m_chkDate, &QCheckBox::toggled, this,
            [this]
            {
                UpdateEnabled();
                if (!m_bSetting)
                    emit dateTimeChanged();
            });
    connect(m_dtEdit, &QDateTimeEdit::dateTimeChanged, this,
            [this]
            {
                if (!m_bSetting)
                    emit dateTimeChanged();
            });
    UpdateEnabled();
}

void CDatePickerCtrl::SetDate(const OleDate& date)
{
    m_bSetting = true;
    if (date.IsValid())
    {
        m_dtEdit->setDate(QDate(date.GetYear(), date.GetMonth(), date.GetDay()));
        m_tTime = QTime(date.GetHour(), date.GetMinute(), date.GetSecond());
    }
    m_chkDate->setChecked(true);
    m_bSetting = false;
}

void CDatePickerCtrl::SetNoDate()
{
    m_bSetting = true;
    m_chkDate->setChecked(false);
    m_bSetting = false;
}

bool CDatePickerCtrl::HasDate() const
{
    return m_chkDate->isChecked();
}

OleDate CDatePickerCtrl::GetDate() const
{
    const QDate day = m_dtEdit->date();
    return OleDate(day.year(), day.month(), day.day(), m_tTime.hour(), m_tTime.minute(), m_tTime.second());
}

void CDatePickerCtrl::SetFormat(const QString& format)
{
    m_bSetting = true;
    m_dtEdit->setDisplayFormat(format);
    m_bSetting = false;
}

QString CDatePickerCtrl::Format() const
{
    return m_dtEdit->displayFormat();
}

void CDatePickerCtrl::UpdateEnabled()
{
    m_dtEdit->setEnabled(m_chkDate->isChecked() && isEnabled());
}
