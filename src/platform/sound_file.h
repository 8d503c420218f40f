#pragma once
// Recordings read as samples: WAV, FLAC, AIFF, Ogg and every other format
// libsndfile reads, through the module loaded with the first recording
// (sound_file_module.h), found in the modules' folder (platform/modules.h).
// A run of the program that reads no recording never maps libsndfile.
//
//   platform::Outcome<platform::SoundFile> f = platform::SoundFile::Open(path);
//   if (!f) return f.Why();                 // "floor.wav cannot be read as a recording (...)."
//   std::vector<float> frames(4096 * f->Channels());
//   while (long long n = f->Read(frames.data(), 4096)) { if (n < 0) return f->Fault(); ... }
#include <QString>

#include "platform/outcome.h"

#include <memory>

namespace platform {

struct SoundFileModuleApi;

class SoundFile {
public:
    // Refused: the module cannot be loaded, or libsndfile cannot read the
    // file ("<name> cannot be read as a recording (<libsndfile's reason>).").
    static Outcome<SoundFile> Open(const QString& path);

    SoundFile(SoundFile&&) noexcept;
    SoundFile& operator=(SoundFile&&) noexcept;
    ~SoundFile();

    long long Frames() const { return frames_; }
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    // Up to `frames` frames of interleaved samples into out: how many, 0 at
    // the end, -1 on a fault (Fault() says which).
    long long Read(float* out, long long frames);
    QString Fault() const;

private:
    SoundFile() = default;
    const SoundFileModuleApi* api_ = nullptr;
    void* handle_ = nullptr;
    long long frames_ = 0;
    int rate_ = 0;
    int channels_ = 0;
};

// Whether the module is mapped in this process (it is by the first Open).
bool SoundFileModuleLoaded();

}  // namespace platform
