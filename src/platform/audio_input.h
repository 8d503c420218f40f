#pragma once
// Live sound from a measurement microphone. The program reaches the
// microphones through Qt Multimedia in a module loaded when a live reading
// is asked for (audio_input_module.h), found in the modules' folder
// (platform/modules.h); the measuring code sees only an
// AudioSource, so the tests drive it with a source of their own.
//
// A machine without any audio input (a server, the tests) is no fault: the
// device list is empty and the window that asked says so.
#include <QString>

#include "platform/outcome.h"

#include <memory>
#include <vector>

namespace platform {

// Where live samples come from.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual double Rate() const = 0;
    // The samples that arrived since the last call (full scale +-1), added
    // to the end of `out`; false once the source has failed (Problem()).
    virtual bool Take(std::vector<float>& out) = 0;
    virtual QString Problem() const = 0;
};

struct AudioDevice {
    QString id;
    QString name;
};

// The audio input devices present (empty when there are none). Refused when
// the module cannot be loaded.
Outcome<std::vector<AudioDevice>> AudioInputDevices();
// Capturing from device `id` at `rate` (or the rate nearest it the device takes).
Outcome<std::unique_ptr<AudioSource>> OpenAudioInput(const QString& id, double rate);

// Whether the module is mapped in this process (it is by the first of the above).
bool AudioInputModuleLoaded();

}  // namespace platform
