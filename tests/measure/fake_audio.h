#pragma once
// A measurement microphone for the tests: a source that hands out a signal
// a block at a time (a tenth of a second a Take by default), as a sound
// card's driver would, and can be told to fail.
#include <QString>

#include "platform/audio_input.h"

#include <functional>
#include <vector>

namespace measuretest {

class FakeAudioSource : public platform::AudioSource {
public:
    // sample(n): the n-th sample of the signal
    FakeAudioSource(double rate, std::function<float(std::size_t)> sample, std::size_t block = 0)
        : rate_(rate), sample_(std::move(sample)), block_(block ? block : std::size_t(rate / 10))
    {
    }
    double Rate() const override { return rate_; }
    bool Take(std::vector<float>& out) override
    {
        if (!problem_.isEmpty()) return false;
        for (std::size_t i = 0; i < block_; ++i) out.push_back(sample_(n_++));
        return true;
    }
    QString Problem() const override { return problem_; }
    void Fail(const QString& why) { problem_ = why; }
    void SetBlock(std::size_t b) { block_ = b; }
    std::size_t Delivered() const { return n_; }

private:
    double rate_;
    std::function<float(std::size_t)> sample_;
    std::size_t block_;
    std::size_t n_ = 0;
    QString problem_;
};

}  // namespace measuretest
