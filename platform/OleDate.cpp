/*
 * Keeps a date as six separate parts plus a status, and converts it to day counts, second counts
 * and text. SetDateTime is the one place that checks the parts, and the constructor, CurrentTime
 * and FromDays all go through it. Day arithmetic uses Qt's Julian day numbers shifted so that 30
 * December 1899 is 0. Format looks at the status before it uses the parts, while ToSeconds, ToDays
 * and the day-of functions do not, so their callers check it first.
 */
#include "platform/OleDate.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <ctime>

namespace
{
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

const qint64 kDayZeroJulian = QDate(1899, 12, 30).toJulianDay();

QString Two(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}
} // namespace

OleDate::OleDate(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

OleDate OleDate::CurrentTime()
{
    // Every new note record stamps the present moment; the C library's local
    // time is far cheaper than building a QDateTime each time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0. Its seconds can reach 60 on a leap
    // second, which SetDateTime would refuse, hence the cap at 59.
    return OleDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   std::min(local.tm_sec, 59));
}

OleDate OleDate::NullDate()
{
    OleDate d;
    // The parts keep their day 0 defaults; only the status marks the date as null.
    d.m_status = Null;
    return d;
}

OleDate OleDate::FromDays(double days)
{
    OleDate d;
    // Rounding down keeps the time of day positive before day 0 too: -0.25 gives day -1 and 64800
    // seconds, which is 29 December 1899 18:00.
    const double whole = std::floor(days);
    qint64 secs = std::llround((days - whole) * 86400.0);
    qint64 julian = kDayZeroJulian + static_cast<qint64>(whole);
    // Rounding can fill up a whole day: 0.999999 gives 86400 seconds, which would be hour 24, so
    // it becomes midnight of 31 December.
    if (secs >= 86400)
    {
        secs -= 86400;
        ++julian;
    }
    const QDate date = QDate::fromJulianDay(julian);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
    {
        d.m_status = Invalid;
        return d;
    }
    d.SetDateTime(date.year(), date.month(), date.day(), int(secs / 3600), int(secs / 60 % 60), int(secs % 60));
    return d;
}

bool OleDate::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The parts are stored even when they are refused, so the getters then return what was passed
    // in.
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    const bool ok = year >= 100 && year <= 9999 && QDate::isValid(year, month, day) && hour >= 0 &&
                    hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
    m_status = ok ? Valid : Invalid;
    return ok;
}

int OleDate::GetDayOfWeek() const
{
    // Qt numbers Monday 1 to Sunday 7. The remainder turns Sunday into 0 and so into 1, and
    // Saturday from 6 into 7.
    return QDate(m_year, m_month, m_day).dayOfWeek() % 7 + 1;
}

int OleDate::GetDayOfYear() const
{
    return QDate(m_year, m_month, m_day).dayOfYear();
}

double OleDate::ToDays() const
{
    return double(ToSeconds()) / 86400.0;
}

qint64 OleDate::ToSeconds() const
{
    // One o'clock on 31 December 1899 is 1 * 86400 + 3600 = 90000.
    const qint64 days = QDate(m_year, m_month, m_day).toJulianDay() - kDayZeroJulian;
    return days * 86400 + m_hour * 3600 + m_minute * 60 + m_second;
}

QString OleDate::MonthName(int month)
{
    return (month >= 1 && month <= 12) ? QString::fromLatin1(kMonths[month - 1]) : QString();
}

QString OleDate::MonthShortName(int month)
{
    return MonthName(month).left(3);
}

QString OleDate::Format(const QString& pattern) const
{
    if (m_status == Null)
        return QString();
    if (m_status == Invalid)
        return QStringLiteral("Invalid DateTime");
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i)
    {
        const QChar c = pattern[i];
        // A lone % at the very end has no code after it and is copied as it is.
        if (c != u'%' || i + 1 >= pattern.size())
        {
            out += c;
            continue;
        }
        QChar t = pattern[++i];
        bool noPad = false;
        // With # the number is written without leading zeros: day 5 is "05" for %d and "5" for
        // %#d.
        if (t == u'#' && i + 1 < pattern.size())
        {
            noPad = true;
            t = pattern[++i];
        }
        auto num = [&](int v) { out += noPad ? QString::number(v) : Two(v); };
        switch (t.unicode())
        {
        case 'Y': out += QString::number(m_year); break;
        case 'y': out += Two(m_year % 100); break;
        case 'm': num(m_month); break;
        case 'd': num(m_day); break;
        case 'H': num(m_hour); break;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        case 'I': num(m_hour % 12 == 0 ? 12 : m_hour % 12); break;
        case 'M': num(m_minute); break;
        case 'S': num(m_second); break;
        case 'p': out += m_hour < 12 ? "AM" : "PM"; break;
        case 'B': out += MonthName(m_month); break;
        case 'b': out += MonthShortName(m_month); break;
        case 'A': out += QString::fromLatin1(kDays[GetDayOfWeek() - 1]); break;
        case 'a': out += QString::fromLatin1(kDays[GetDayOfWeek() - 1]).left(3); break;
        case 'j': out += QString::number(GetDayOfYear()).rightJustified(noPad ? 0 : 3, u'0'); break;
        case '%': out += u'%'; break;
        default: out += u'%'; out += t; break;
        }
    }
    return out;
}

int OleDate::Compare(const OleDate& o) const
{
    const qint64 a = ToSeconds(), b = o.ToSeconds();
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool OleDate::operator==(const OleDate& o) const
{
    // Two null dates are equal whatever their parts hold; two invalid ones are equal only when all
    // six parts agree.
    if (m_status != o.m_status)
        return false;
    if (m_status == Null)
        return true;
    return m_year == o.m_year && m_month == o.m_month && m_day == o.m_day && m_hour == o.m_hour &&
           m_minute == o.m_minute && m_second == o.m_second;
}
