#pragma once
// The recording reader's interface across the loaded module
// (libsoundmask-sound-file.so, beside the executable): libsndfile and the
// codec libraries it needs (FLAC, Ogg, Vorbis, Opus, MPEG) are mapped only by
// the first recording read, not by every run of the program. Plain C types
// only, so the module and the program share nothing but this header.
#include <cstddef>

namespace platform {

struct SoundFileModuleApi {
    int version;  // SoundFileModuleVersion
    // Opens a recording: a handle, and its frames, rate and channels; null
    // with the reason in `error` when it cannot be read.
    void* (*open)(const char* path, long long* frames, int* rate, int* channels, char* error, std::size_t errorSize);
    // Reads up to `frames` frames of interleaved samples (full scale +-1):
    // how many were read, 0 at the end, -1 on a fault.
    long long (*read)(void* handle, float* out, long long frames);
    // After a fault: its reason (nonzero returned), else 0.
    int (*fault)(void* handle, char* error, std::size_t errorSize);
    void (*close)(void* handle);
};

inline constexpr int SoundFileModuleVersion = 1;
// The module's one function, returning its table.
using SoundFileModuleFunction = const SoundFileModuleApi* (*)();
inline constexpr const char* SoundFileModuleSymbol = "soundmask_sound_file_api";
inline constexpr const char* SoundFileModuleFile = "libsoundmask-sound-file.so";

}  // namespace platform
