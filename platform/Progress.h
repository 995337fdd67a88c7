#pragma once

#include <QString>

// What the data layer needs of a progress dialog. The main program hands in
// its skinned progress dialog; without one, progress goes nowhere.
class IProgress
{
public:
    virtual ~IProgress() = default;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetMessage(const QString& message) = 0;
    virtual void StepIt() = 0;
    virtual void SetPosition(int position) = 0;
    virtual void ShowProgress(bool show) = 0;
};

class NullProgress final : public IProgress
{
public:
    void SetRange(int, int) override {}
    void SetMessage(const QString&) override {}
    void StepIt() override {}
    void SetPosition(int) override {}
    void ShowProgress(bool) override {}
};
