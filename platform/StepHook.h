#pragma once

#include <functional>

// The moments between the steps of a write at which a kill would leave the
// data folder in a state of its own. Tests hook in to look at the folder at
// each of them; without a hook nothing happens.
namespace StepHook
{
void Reached(const char* step);
// An empty hook stops the calls.
void Set(std::function<void(const char* step)> hook);
} // namespace StepHook
