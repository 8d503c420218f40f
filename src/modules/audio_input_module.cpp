// libsoundmask-audio-input.so: the module that captures a measurement
// microphone with Qt Multimedia (platform/audio_input_module.h). The program
// loads it when a live reading is asked for, so a run that takes none never
// maps Qt Multimedia or the sound server's libraries.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QByteArray>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/audio_input_module.h"

namespace {

void copyReason(const QByteArray& what, char* error, std::size_t errorSize)
{
    if (errorSize == 0) return;
    const std::size_t n = std::min(std::size_t(what.size()), errorSize - 1);
    if (n) std::memcpy(error, what.constData(), n);
    error[n] = '\0';
}

struct Capture {
    std::unique_ptr<QAudioSource> source;
    QIODevice* io = nullptr;
    QAudioFormat format;
    QByteArray pending;  // bytes of a frame not yet whole
};

int listDevices(void* context, void (*add)(void*, const char*, const char*))
{
    const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
    for (const QAudioDevice& d : inputs) add(context, d.id().constData(), d.description().toUtf8().constData());
    return int(inputs.size());
}

// The format asked of the device: the rate wanted, one channel, floating
// point; failing that 32- or 16-bit integers, then what the device prefers.
QAudioFormat formatFor(const QAudioDevice& device, int rate)
{
    for (const QAudioFormat::SampleFormat s : {QAudioFormat::Float, QAudioFormat::Int32, QAudioFormat::Int16})
        for (const int channels : {1, 2}) {
            QAudioFormat f;
            f.setSampleRate(rate);
            f.setChannelCount(channels);
            f.setSampleFormat(s);
            if (device.isFormatSupported(f)) return f;
        }
    return device.preferredFormat();
}

void* openDevice(const char* id, int rate, int* actualRate, char* error, std::size_t errorSize)
{
    QAudioDevice device = QMediaDevices::defaultAudioInput();
    const QByteArray wanted(id);
    if (!wanted.isEmpty())
        for (const QAudioDevice& d : QMediaDevices::audioInputs())
            if (d.id() == wanted) device = d;
    if (device.isNull() || (!wanted.isEmpty() && device.id() != wanted)) {
        copyReason("the audio input device is not connected", error, errorSize);
        return nullptr;
    }
    auto c = std::make_unique<Capture>();
    c->format = formatFor(device, rate);
    if (!c->format.isValid() || c->format.sampleRate() < 44100) {
        copyReason("the device cannot record at 44.1 kHz or more", error, errorSize);
        return nullptr;
    }
    c->source = std::make_unique<QAudioSource>(device, c->format);
    c->io = c->source->start();
    if (!c->io || c->source->error() != QAudio::NoError) {
        copyReason("the device would not start", error, errorSize);
        return nullptr;
    }
    *actualRate = c->format.sampleRate();
    return c.release();
}

long long takeSamples(void* handle, float* out, long long max, char* error, std::size_t errorSize)
{
    auto* c = static_cast<Capture*>(handle);
    if (c->source->error() != QAudio::NoError && c->source->error() != QAudio::UnderrunError) {
        copyReason(c->source->error() == QAudio::IOError ? "the device stopped delivering sound"
                                                          : "the device failed",
                   error, errorSize);
        return -1;
    }
    const int frameBytes = c->format.bytesPerFrame();
    const long long room = max * frameBytes - c->pending.size();
    if (room > 0) c->pending += c->io->read(room);
    const long long frames = std::min<long long>(max, c->pending.size() / frameBytes);
    const char* p = c->pending.constData();
    for (long long i = 0; i < frames; ++i) out[i] = c->format.normalizedSampleValue(p + i * frameBytes);
    c->pending.remove(0, qsizetype(frames * frameBytes));
    return frames;
}

void closeDevice(void* handle)
{
    auto* c = static_cast<Capture*>(handle);
    if (c->source) c->source->stop();
    delete c;
}

const platform::AudioInputModuleApi Api{platform::AudioInputModuleVersion, listDevices, openDevice, takeSamples,
                                        closeDevice};

}  // namespace

extern "C" __attribute__((visibility("default"))) const platform::AudioInputModuleApi* soundmask_audio_input_api()
{
    return &Api;
}
