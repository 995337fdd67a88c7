#pragma once

#include <QObject>
#include <QString>
#include <memory>

// The desktop services the capture agent needs: a hot key that works in every
// program, and a copy command typed into the program that has the focus. An X11
// session grants both; elsewhere (a Wayland session) no program may watch or
// type keys of another, and the null backend explains why.
class CaptureBackend : public QObject
{
    Q_OBJECT

public:
    // The backend of the session the application runs in.
    static std::unique_ptr<CaptureBackend> Create();

    virtual bool IsAvailable() const = 0;
    // Why the hot key cannot work here; empty when it can.
    virtual QString UnavailableReason() const = 0;

    // Claims the key (a Windows virtual-key code with MOD_ flags) for the id,
    // replacing what the id held. False when the key is unknown or another
    // program holds it; the id then holds nothing.
    virtual bool RegisterHotKey(int id, unsigned modifiers, unsigned virtualKey) = 0;
    virtual void UnregisterHotKey(int id) = 0;

    // Once every key of the hot key is released (so that the program never sees
    // them held with the copy), types Ctrl+C into the focused program. False
    // when the keys were still held after the time allowed, or nothing can be typed.
    virtual bool SendCopy(int releaseTimeoutMs) = 0;

signals:
    void hotKeyPressed(int id);
};

// Where there is no hot key and nothing can be typed.
class NullCaptureBackend : public CaptureBackend
{
public:
    explicit NullCaptureBackend(QString reason);

    bool IsAvailable() const override { return false; }
    QString UnavailableReason() const override { return m_strReason; }
    bool RegisterHotKey(int, unsigned, unsigned) override { return false; }
    void UnregisterHotKey(int) override {}
    bool SendCopy(int) override { return false; }

private:
    QString m_strReason;
};
