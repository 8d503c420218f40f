#pragma once
// The measurement microphone's interface across the loaded module
// (libsoundmask-audio-input.so, beside the executable): Qt Multimedia and
// the sound server's client libraries are mapped only when a live reading is
// asked for, not by every run of the program. Plain C types only, so the
// module and the program share nothing but this header.
#include <cstddef>

namespace platform {

struct AudioInputModuleApi {
    int version;  // AudioInputModuleVersion
    // Calls `add` once for each audio input device (its id and its name,
    // UTF-8) and returns how many there are.
    int (*devices)(void* context, void (*add)(void* context, const char* id, const char* name));
    // Starts capturing from the device `id` ("" the system's default input)
    // at `rate` samples a second (or the nearest the device takes, in
    // *actualRate); a handle, or null with the reason in `error`.
    void* (*open)(const char* id, int rate, int* actualRate, char* error, std::size_t errorSize);
    // Moves up to `max` of the samples captured since the last call into
    // out (the first channel, full scale +-1): how many, or -1 when the
    // device failed (the reason in `error`).
    long long (*take)(void* handle, float* out, long long max, char* error, std::size_t errorSize);
    void (*close)(void* handle);
};

inline constexpr int AudioInputModuleVersion = 1;
using AudioInputModuleFunction = const AudioInputModuleApi* (*)();
inline constexpr const char* AudioInputModuleSymbol = "soundmask_audio_input_api";
inline constexpr const char* AudioInputModuleFile = "libsoundmask-audio-input.so";

}  // namespace platform
