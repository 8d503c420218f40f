// libsoundmask-sound-file.so: the module that reads recordings with
// libsndfile (platform/sound_file_module.h). The program loads it with the
// first recording it reads, so a run that reads none never maps libsndfile
// and its codecs.
#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "platform/sound_file_module.h"

namespace {

// Copies `what` into the caller's buffer, cut to errorSize - 1 bytes and always terminated. A null
// `what` gives an empty text, and a zero size writes nothing. Example: errorSize 4 and "System
// error" give "Sys".
void copyReason(const char* what, char* error, std::size_t errorSize)
{
    if (errorSize == 0) return;
    const std::size_t n = std::min(std::strlen(what ? what : ""), errorSize - 1);
    if (n) std::memcpy(error, what, n);
    error[n] = '\0';
}

void* openFile(const char* path, long long* frames, int* rate, int* channels, char* error, std::size_t errorSize)
{
    SF_INFO info{};
    // On success sf_open fills `info` with the frame count, sample rate and channel count; on
    // failure it returns null and the outputs are left untouched.
    SNDFILE* f = sf_open(path, SFM_READ, &info);
    if (!f) {
        // With a null handle, sf_strerror reports why the last sf_open failed.
        copyReason(sf_strerror(nullptr), error, errorSize);
        return nullptr;
    }
    *frames = info.frames;
    *rate = info.samplerate;
    *channels = info.channels;
    return f;
}

long long readFrames(void* handle, float* out, long long frames)
{
    SNDFILE* f = static_cast<SNDFILE*>(handle);
    const sf_count_t got = sf_readf_float(f, out, frames);
    // A negative count, or no frames together with a set error, gives -1. Zero frames without an
    // error means the end of the recording.
    if (got < 0 || (got == 0 && sf_error(f) != SF_ERR_NO_ERROR)) return -1;
    return got;
}

int fault(void* handle, char* error, std::size_t errorSize)
{
    SNDFILE* f = static_cast<SNDFILE*>(handle);
    // Gives 0 while the handle holds no error; otherwise it gives 1 and copies libsndfile's text
    // into `error`.
    if (sf_error(f) == SF_ERR_NO_ERROR) return 0;
    copyReason(sf_strerror(f), error, errorSize);
    return 1;
}

void closeFile(void* handle) { sf_close(static_cast<SNDFILE*>(handle)); }

const platform::SoundFileModuleApi Api{platform::SoundFileModuleVersion, openFile, readFrames, fault, closeFile};

}  // namespace

extern "C" __attribute__((visibility("default"))) const platform::SoundFileModuleApi* soundmask_sound_file_api()
{
    return &Api;
}
