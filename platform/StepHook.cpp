/*
 * Keeps one hook for the whole process, empty until Set fills it; Reached calls it on the spot.
 */
#include "platform/StepHook.h"

namespace
{
std::function<void(const char*)>& Hook()
{
    static std::function<void(const char*)> hook;
    return hook;
}
} // namespace

namespace StepHook
{
void Reached(const char* step)
{
    if (Hook())
        Hook()(step);
}

void Set(std::function<void(const char* step)> hook)
{
    Hook() = std::move(hook);
}
} // namespace StepHook
