#pragma once

#include <QString>

// A calendar date and time with the status of the Windows OLE date type:
// valid, invalid or null. Years 100 to 9999; one-second resolution.
class OleDate
{
public:
    enum Status
    {
        Valid = 0,
        Invalid = 1,
        Null = 2
    };

    OleDate() = default; // valid, 30 December 1899 00:00:00 (day 0)
    OleDate(int year, int month, int day, int hour, int minute, int second);

    static OleDate CurrentTime();
    static OleDate NullDate();
    // Days since 30 December 1899, fraction for the time of day.
    static OleDate FromDays(double days);

    // Sets the six parts; status Invalid when they do not name a real moment.
    bool SetDateTime(int year, int month, int day, int hour, int minute, int second);
    bool SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    void SetStatus(Status status) { m_status = status; }

    Status GetStatus() const { return m_status; }
    bool IsValid() const { return m_status == Valid; }
    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetDay() const { return m_day; }
    int GetHour() const { return m_hour; }
    int GetMinute() const { return m_minute; }
    int GetSecond() const { return m_second; }
    int GetDayOfWeek() const; // 1 = Sunday ... 7 = Saturday
    int GetDayOfYear() const;
    double ToDays() const;
    qint64 ToSeconds() const; // whole seconds since day 0

    // strftime-style formatting in the C locale with English names:
    // %Y %y %m %d %#d %#m %H %I %M %S %p %B %b %A %a %j %%.
    // A null date formats as empty text, an invalid one as "Invalid DateTime".
    QString Format(const QString& pattern) const;

    static QString MonthName(int month);      // "January"
    static QString MonthShortName(int month); // "Jan"

    bool operator==(const OleDate& o) const;
    bool operator!=(const OleDate& o) const { return !(*this == o); }
    bool operator<(const OleDate& o) const { return Compare(o) < 0; }
    bool operator>(const OleDate& o) const { return Compare(o) > 0; }
    bool operator<=(const OleDate& o) const { return Compare(o) <= 0; }
    bool operator>=(const OleDate& o) const { return Compare(o) >= 0; }

private:
    int Compare(const OleDate& o) const;

    int m_year = 1899;
    int m_month = 12;
    int m_day = 30;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    Status m_status = Valid;
};
