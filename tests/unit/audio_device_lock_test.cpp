// Engines made and dropped on several threads at once: opening and closing the shared output
// device, and making and destroying contexts on it, never overlap, and one device at most is open.
// The test binary stands between the engine and OpenAL for those four calls: each is counted while
// it runs and held a moment, so calls that could overlap do.
#include "audio/SoundEngine.h"

#include "audio_test_support.h"

#include <AL/alc.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> watching{false};
std::atomic<int> callsRunning{0};
std::atomic<int> mostCallsRunning{0};
std::atomic<int> devicesOpen{0};
std::atomic<int> mostDevicesOpen{0};

void raiseToAtLeast(std::atomic<int>& most, int value) {
    int seen = most.load();
    while (value > seen && !most.compare_exchange_weak(seen, value)) {
    }
}

// Marks one device call as running for its whole length.
class DeviceCall {
public:
    DeviceCall() {
        if (watching) {
            raiseToAtLeast(mostCallsRunning, ++callsRunning);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~DeviceCall() {
        if (watching) {
            --callsRunning;
        }
    }
    DeviceCall(const DeviceCall&) = delete;
    DeviceCall& operator=(const DeviceCall&) = delete;
};

template <typename Function>
Function openAl(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

ALC_API ALCdevice* ALC_APIENTRY alcOpenDevice(const ALCchar* deviceName) {
    const DeviceCall call;
    ALCdevice* device = openAl<LPALCOPENDEVICE>("alcOpenDevice")(deviceName);
    if (device != nullptr && watching) {
        raiseToAtLeast(mostDevicesOpen, ++devicesOpen);
    }
    return device;
}

ALC_API ALCboolean ALC_APIENTRY alcCloseDevice(ALCdevice* device) {
    const DeviceCall call;
    if (watching) {
        --devicesOpen;
    }
    return openAl<LPALCCLOSEDEVICE>("alcCloseDevice")(device);
}

ALC_API ALCcontext* ALC_APIENTRY alcCreateContext(ALCdevice* device, const ALCint* attributes) {
    const DeviceCall call;
    return openAl<LPALCCREATECONTEXT>("alcCreateContext")(device, attributes);
}

ALC_API void ALC_APIENTRY alcDestroyContext(ALCcontext* context) {
    const DeviceCall call;
    openAl<LPALCDESTROYCONTEXT>("alcDestroyContext")(context);
}

TEST(SoundEngine, OpensAndClosesTheDeviceUnderOneLockWhateverThreadsDoIt) {
    const ScenarioOutcome outcome = runSoundScenario("threads", AudioOutput::discard, [] {
        constexpr int threadCount = 4;
        constexpr int enginesPerThread = 15;
        watching = true;
        std::atomic<int> enginesMade{0};
        std::vector<std::thread> threads;
        for (int thread = 0; thread < threadCount; ++thread) {
            threads.emplace_back([&enginesMade] {
                for (int engine = 0; engine < enginesPerThread; ++engine) {
                    // The last engine to go closes the device on its worker's thread while other
                    // threads open it again.
                    if (SoundEngine::create()) {
                        ++enginesMade;
                    }
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        watching = false;
        return std::to_string(enginesMade) + " engines, at most " + std::to_string(mostCallsRunning) +
               " device call and " + std::to_string(mostDevicesOpen) + " device at once";
    });

    EXPECT_EQ(outcome.report, "60 engines, at most 1 device call and 1 device at once");
}
