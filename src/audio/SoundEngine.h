// A sound engine: its own OpenAL context, with its own master volume, and a worker thread that streams
// its sounds from their files. Made by SoundEngine::create or createShared and used from the main thread
// only; every call returns at once. Destroying an engine from create stops its sounds and ends its
// thread; the last engine to go closes the output device. Every engine follows the process-wide sound
// levels and pause below.
#pragma once

#include "audio/SoundHandle.h"
#include "audio/SoundLevels.h"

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
#include <vector>

class OpenAlPlayer;

class SoundEngine {
public:
    // Null when the default output device cannot be opened or cannot take another context.
    static std::unique_ptr<SoundEngine> create();
    // An engine for owners that may let go of it while it plays (scene objects, freed at a level
    // change): when the last one does, the sounds it has started play to their end and the engine is
    // freed once it is quiet. Engines still playing when the process ends are stopped then.
    static std::shared_ptr<SoundEngine> createShared();
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // Plays an Ogg Vorbis file once or looped until the engine is destroyed, at the level of its
    // kind. A missing or broken file plays nothing. The handle tells while the sound is heard.
    SoundHandle play2D(const std::string& filePath, bool looped, SoundKind kind = SoundKind::Effect);
    // Master volume of this engine, 1 being the sounds' own level; the sound levels multiply it.
    void setSoundVolume(float volume);

private:
    friend void setSoundLevels(const SoundLevels& levels);
    friend void pauseAllSounds();
    friend void resumeAllSounds();

    struct PlayCommand {
        std::string filePath;
        bool looped = false;
        SoundKind kind = SoundKind::Effect;
        std::shared_ptr<SoundToken> token;  // handed on to the playing sound
    };
    struct VolumeCommand {
        float volume = 1.0f;
    };
    struct LevelsCommand {
        SoundLevels levels;
    };
    struct PauseCommand {
        bool paused = false;
    };
    using Command = std::variant<PlayCommand, VolumeCommand, LevelsCommand, PauseCommand>;

    // The engine's context on the shared device. Releasing it destroys the context and then lets go
    // of the engine's share of the device, in that order: a device closes every context still on it,
    // and the context would then be destroyed twice. Both happen under the device's one lock.
    struct ContextOnDevice {
        // Null when the device cannot be opened or cannot take another context.
        static std::unique_ptr<ContextOnDevice> open();
        ~ContextOnDevice();
        ContextOnDevice(const ContextOnDevice&) = delete;
        ContextOnDevice& operator=(const ContextOnDevice&) = delete;

        ALCcontext* context = nullptr;
        // The context is made current for the worker thread alone, so engines never compete for the
        // process-wide current context.
        PFNALCSETTHREADCONTEXTPROC setThreadContext = nullptr;

    private:
        ContextOnDevice() = default;
    };

    explicit SoundEngine(std::unique_ptr<ContextOnDevice> output);
    // Engines whose last owner let go while they played; main thread only.
    static std::vector<std::unique_ptr<SoundEngine>>& enginesPlayingOn();
    // Takes the engine from its last owner and lets it play on.
    static void letPlayOn(SoundEngine* released);
    // Pauses or resumes every engine alive, and those made later.
    static void setEveryEnginePaused(bool paused);
    void enqueue(Command command);
    void runWorker();
    void execute(OpenAlPlayer& player, const Command& command);

    // All engines share one device, whose mixer adds their contexts up: a second device might not open
    // where the hardware takes only one stream.
    std::unique_ptr<ContextOnDevice> output;
    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<Command> pendingCommands;
    std::atomic<bool> stopRequested{false};
    bool releaseRequested = false;        // the worker ends once quiet; guarded by queueMutex
    bool workerEnded = false;             // commands are no longer taken; guarded by queueMutex
    std::atomic<bool> workerDone{false};  // the worker has ended and freed the engine's output
    std::thread worker;                   // last: starts once everything above is ready
};

// The player's volume settings, heard at once on every engine and every sound playing, and taken by
// the engines and sounds started later. Values outside 0..1 are taken as the nearest end. Any thread.
void setSoundLevels(const SoundLevels& levels);
// Every engine's sounds, those of engines playing on after their owner let go included, stop where
// they are, and go on from there on resuming. A sound started while paused is first heard on resuming.
// Any thread; pausing twice needs one resume.
void pauseAllSounds();
void resumeAllSounds();
