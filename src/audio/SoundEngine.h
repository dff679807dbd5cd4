// A sound engine: its own OpenAL context, with its own master volume, and a worker thread that streams
// its sounds from their files. Made by SoundEngine::create and used from the main thread only; every call
// returns at once. Destroying the engine stops its sounds and ends its thread; the last engine closes the
// output device.
#pragma once

#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

class OpenAlPlayer;

class SoundEngine {
public:
    // Null when the default output device cannot be opened or cannot take another context.
    static std::unique_ptr<SoundEngine> create();
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Plays an Ogg Vorbis file once or looped until the engine is destroyed. A missing or broken
    // file plays nothing.
    void play2D(const std::string& filePath, bool looped);
    // Master volume of this engine, 1 being the sounds' own level.
    void setSoundVolume(float volume);

private:
    struct PlayCommand {
        std::string filePath;
        bool looped = false;
    };
    struct VolumeCommand {
        float volume = 1.0f;
    };
    using Command = std::variant<PlayCommand, VolumeCommand>;

    // The engine's context and its share of the device, released in that order: a device closes
    // every context still on it, and the context would then be destroyed twice.
    struct ContextOnDevice {
        ContextOnDevice() = default;
        ~ContextOnDevice();
        ContextOnDevice(const ContextOnDevice&) = delete;
        ContextOnDevice& operator=(const ContextOnDevice&) = delete;

        std::shared_ptr<ALCdevice> device;
        ALCcontext* context = nullptr;
    };

    SoundEngine(std::unique_ptr<ContextOnDevice> output, PFNALCSETTHREADCONTEXTPROC setThreadContext);
    void enqueue(Command command);
    void runWorker();
    void execute(OpenAlPlayer& player, const Command& command);

    // All engines share one device, whose mixer adds their contexts up: a second device might not open
    // where the hardware takes only one stream.
    std::unique_ptr<ContextOnDevice> output;
    // The context is made current for the worker thread alone, so engines never compete for the
    // process-wide current context.
    PFNALCSETTHREADCONTEXTPROC setThreadContext;
    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<Command> pendingCommands;
    std::atomic<bool> stopRequested{false};
    std::thread worker;  // last: starts once everything above is ready
};
