#include "panels/DatePickerCtrl.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace
{
// A date box whose fields behave as a date picker's: a click selects the field
// it lands on, and typing over a selection replaces the field where the
// selection starts. The plain box refuses a typed digit whenever the selection
// holds more than one field or the format's leading blanks, and inserts into a
// full field, so a new year could not be typed over the old one.
class CFieldDateEdit : public QDateTimeEdit
{
public:
    explicit CFieldDateEdit(QWidget* parent) : QDateTimeEdit(parent) { lineEdit()->installEventFilter(this); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typed && lineEdit()->hasSelectedText())
            SelectFieldFrom(lineEdit()->selectionStart());
        QDateTimeEdit::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier)
            {
                setFocus(Qt::MouseFocusReason);
                SelectFieldFrom(lineEdit()->cursorPositionAt(mouse->position().toPoint()));
                return true;
            }
        }
        return QDateTimeEdit::eventFilter(watched, event);
    }

private:
    // Selects the first field at or after a position of the text; a position
    // in the trailing literal selects the last field.
    void SelectFieldFrom(int position)
    {
        const int length = int(lineEdit()->text().size());
        Section field = NoSection;
        for (int at = std::max(position, 0); at <= length && field == NoSection; ++at)
        {
            lineEdit()->setCursorPosition(at);
            field = currentSection();
        }
        if (field == NoSection && sectionCount() > 0)
            field = sectionAt(sectionCount() - 1);
        if (field != NoSection)
            setSelectedSection(field);
    }
};
} // namespace

CDatePickerCtrl::CDatePickerCtrl(QWidget* parent) : QWidget(parent)
{
    m_chkDate = new QCheckBox(this);
    m_dtEdit = new CFieldDateEdit(this);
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
