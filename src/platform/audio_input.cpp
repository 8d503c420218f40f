#include "platform/audio_input.h"

#include "platform/audio_input_module.h"
#include "platform/modules.h"

namespace platform {

namespace {

// The module's table, or why it cannot be had. The loader keeps the module
// once loaded, so a later use finds it again without loading it.
Outcome<const AudioInputModuleApi*> moduleApi()
{
    using R = Outcome<const AudioInputModuleApi*>;
    QString why;
    const auto get = reinterpret_cast<AudioInputModuleFunction>(ModuleFunction(AudioInputModuleFile, AudioInputModuleSymbol, &why));
    const AudioInputModuleApi* api = get ? get() : nullptr;
    if (get && (!api || api->version != AudioInputModuleVersion)) why = ModuleOfAnotherVersion(AudioInputModuleFile);
    if (!api || api->version != AudioInputModuleVersion)
        return R::Failed(QStringLiteral("Live readings are not available: %1.").arg(why));
    return api;
}

// A device of the module.
class ModuleSource : public AudioSource {
public:
    ModuleSource(const AudioInputModuleApi* api, void* handle, double rate) : api_(api), handle_(handle), rate_(rate) {}
    ~ModuleSource() override { api_->close(handle_); }
    double Rate() const override { return rate_; }
    bool Take(std::vector<float>& out) override
    {
        if (!problem_.isEmpty()) return false;
        float block[8192];
        char error[512] = {};
        while (true) {
            const long long n = api_->take(handle_, block, 8192, error, sizeof error);
            if (n < 0) {
                problem_ = QString::fromUtf8(error).trimmed();
                if (problem_.isEmpty()) problem_ = QStringLiteral("The microphone stopped.");
                return false;
            }
            out.insert(out.end(), block, block + n);
            if (n < 8192) return true;
        }
    }
    QString Problem() const override { return problem_; }

private:
    const AudioInputModuleApi* api_;
    void* handle_;
    double rate_;
    QString problem_;
};

}  // namespace

Outcome<std::vector<AudioDevice>> AudioInputDevices()
{
    const Outcome<const AudioInputModuleApi*> api = moduleApi();
    if (!api) return Outcome<std::vector<AudioDevice>>::Failed(api.Why());
    std::vector<AudioDevice> list;
    (*api)->devices(&list, [](void* context, const char* id, const char* name) {
        static_cast<std::vector<AudioDevice>*>(context)->push_back({QString::fromUtf8(id), QString::fromUtf8(name)});
    });
    return list;
}

Outcome<std::unique_ptr<AudioSource>> OpenAudioInput(const QString& id, double rate)
{
    using R = Outcome<std::unique_ptr<AudioSource>>;
    const Outcome<const AudioInputModuleApi*> api = moduleApi();
    if (!api) return R::Failed(api.Why());
    char error[512] = {};
    int actual = 0;
    void* handle = (*api)->open(id.toUtf8().constData(), int(rate), &actual, error, sizeof error);
    if (!handle) return R::Failed(QStringLiteral("The microphone cannot be opened: %1").arg(QString::fromUtf8(error).trimmed()));
    return std::unique_ptr<AudioSource>(std::make_unique<ModuleSource>(*api, handle, double(actual)));
}

bool AudioInputModuleLoaded() { return ModuleLoaded(AudioInputModuleFile); }

}  // namespace platform
