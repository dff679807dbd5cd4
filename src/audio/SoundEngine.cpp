#include "audio/SoundEngine.h"

#include "audio/OpenAlPlayer.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <utility>

namespace {

// Well inside the 0.74 s a sound's queue holds at 44.1 kHz, so that a busy machine does not let it run
// dry.
constexpr std::chrono::milliseconds refillInterval{50};

// The one output device every engine shares, open while any engine holds a context on it. Opening
// and closing it, and making and destroying contexts on it, happen under its lock alone: a worker
// closing the device as its engine goes can never meet another engine opening it, and the count of
// users drops to zero and the device closes in one step, so no engine takes a device being closed.
struct SharedDevice {
    std::mutex mutex;
    ALCdevice* device = nullptr;  // guarded by mutex
    int users = 0;                // engines holding a context on it; guarded by mutex
};

SharedDevice& sharedDevice() {
    static SharedDevice shared;
    return shared;
}

// Lets go of one engine's use of the device, closing it when that was the last; the lock is held.
void releaseDevice(SharedDevice& shared) {
    if (--shared.users == 0) {
        alcCloseDevice(shared.device);
        shared.device = nullptr;
    }
}

// Every engine alive, and the levels and pause they all follow. Engines join as they are made and leave
// as they are destroyed, under the lock that also guards each change, so an engine hears every change
// made while it lives and starts from the state left by those made before it. First used by the
// first engine made, so it outlives the engines playing on that the process ends with.
struct EveryEngine {
    std::mutex mutex;
    std::vector<SoundEngine*> engines;  // guarded by mutex
    SoundLevels levels;                 // guarded by mutex
    bool paused = false;                // guarded by mutex
};

EveryEngine& everyEngine() {
    static EveryEngine every;
    return every;
}

float clampedLevel(float level) { return std::clamp(level, 0.0f, 1.0f); }

}  // namespace

std::unique_ptr<SoundEngine::ContextOnDevice> SoundEngine::ContextOnDevice::open() {
    SharedDevice& shared = sharedDevice();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.users == 0) {
        shared.device = alcOpenDevice(nullptr);
        if (shared.device == nullptr) {
            return nullptr;
        }
    }
    ++shared.users;
    auto setThreadContext = reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(
        alcIsExtensionPresent(shared.device, "ALC_EXT_thread_local_context") == ALC_TRUE
            ? alcGetProcAddress(shared.device, "alcSetThreadContext")
            : nullptr);
    ALCcontext* context = setThreadContext != nullptr ? alcCreateContext(shared.device, nullptr) : nullptr;
    if (context == nullptr) {
        releaseDevice(shared);
        return nullptr;
    }
    std::unique_ptr<ContextOnDevice> output(new ContextOnDevice);
    output->context = context;
    output->setThreadContext = setThreadContext;
    return output;
}

SoundEngine::ContextOnDevice::~ContextOnDevice() {
    SharedDevice& shared = sharedDevice();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    alcDestroyContext(context);
    releaseDevice(shared);
}

std::unique_ptr<SoundEngine> SoundEngine::create() {
    std::unique_ptr<ContextOnDevice> output = ContextOnDevice::open();
    if (!output) {
        return nullptr;
    }
    try {
        return std::unique_ptr<SoundEngine>(new SoundEngine(std::move(output)));
    } catch (const std::system_error&) {
        // The worker could not start; the engine's output went with the half-built engine.
        return nullptr;
    }
}

std::shared_ptr<SoundEngine> SoundEngine::createShared() {
    std::unique_ptr<SoundEngine> engine = create();
    if (!engine) {
        return nullptr;
    }
    return std::shared_ptr<SoundEngine>(engine.release(), letPlayOn);
}

std::vector<std::unique_ptr<SoundEngine>>& SoundEngine::enginesPlayingOn() {
    // Destroyed at process end, which stops whatever still plays.
    static std::vector<std::unique_ptr<SoundEngine>> engines;
    return engines;
}

void SoundEngine::letPlayOn(SoundEngine* released) {
    std::unique_ptr<SoundEngine> engine(released);
    std::vector<std::unique_ptr<SoundEngine>>& playingOn = enginesPlayingOn();
    playingOn.erase(
        std::remove_if(playingOn.begin(), playingOn.end(),
                       [](const std::unique_ptr<SoundEngine>& quiet) { return quiet->workerDone.load(); }),
        playingOn.end());
    {
        const std::lock_guard<std::mutex> lock(engine->queueMutex);
        engine->releaseRequested = true;
    }
    engine->queueChanged.notify_one();
    playingOn.push_back(std::move(engine));
}

SoundEngine::SoundEngine(std::unique_ptr<ContextOnDevice> output)
    : output(std::move(output)), worker([this] { runWorker(); }) {
    EveryEngine& every = everyEngine();
    const std::lock_guard<std::mutex> lock(every.mutex);
    enqueue(LevelsCommand{every.levels});
    enqueue(PauseCommand{every.paused});
    every.engines.push_back(this);
}

SoundEngine::~SoundEngine() {
    {
        EveryEngine& every = everyEngine();
        const std::lock_guard<std::mutex> lock(every.mutex);
        every.engines.erase(std::find(every.engines.begin(), every.engines.end(), this));
    }
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        stopRequested = true;
    }
    queueChanged.notify_one();
    worker.join();
}

SoundHandle SoundEngine::play2D(const std::string& filePath, bool looped, SoundKind kind) {
    auto token = std::make_shared<SoundToken>();
    SoundHandle handle(token);
    enqueue(PlayCommand{filePath, looped, kind, std::move(token)});
    return handle;
}

void SoundEngine::setSoundVolume(float volume) { enqueue(VolumeCommand{volume}); }

void setSoundLevels(const SoundLevels& levels) {
    EveryEngine& every = everyEngine();
    const std::lock_guard<std::mutex> lock(every.mutex);
    every.levels = {clampedLevel(levels.master), clampedLevel(levels.music), clampedLevel(levels.effects)};
    for (SoundEngine* engine : every.engines) {
        engine->enqueue(SoundEngine::LevelsCommand{every.levels});
    }
}

void pauseAllSounds() { SoundEngine::setEveryEnginePaused(true); }

void resumeAllSounds() { SoundEngine::setEveryEnginePaused(false); }

void SoundEngine::setEveryEnginePaused(bool paused) {
    EveryEngine& every = everyEngine();
    const std::lock_guard<std::mutex> lock(every.mutex);
    every.paused = paused;
    for (SoundEngine* engine : every.engines) {
        engine->enqueue(PauseCommand{paused});
    }
}

void SoundEngine::enqueue(Command command) {
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        // An engine playing on that has gone quiet lingers until the next one is let go.
        if (workerEnded) {
            return;
        }
        pendingCommands.push_back(std::move(command));
    }
    queueChanged.notify_one();
}

void SoundEngine::runWorker() {
    output->setThreadContext(output->context);
    {
        OpenAlPlayer player;
        std::unique_lock<std::mutex> lock(queueMutex);
        const auto hasCommands = [this] { return stopRequested || !pendingCommands.empty(); };
        // A released engine whose sounds are paused stays for the resume.
        const auto releasedAndQuiet = [&] { return releaseRequested && !player.isPlaying(); };
        while (!stopRequested) {
            if (player.needsRefills()) {
                queueChanged.wait_for(lock, refillInterval, hasCommands);
            } else {
                queueChanged.wait(lock, [&] { return hasCommands() || releasedAndQuiet(); });
            }
            if (pendingCommands.empty() && releasedAndQuiet()) {
                break;
            }
            std::deque<Command> commands;
            commands.swap(pendingCommands);
            lock.unlock();
            for (const Command& command : commands) {
                if (stopRequested) {
                    break;
                }
                execute(player, command);
            }
            player.refill();
            lock.lock();
        }
        workerEnded = true;
    }
    output->setThreadContext(nullptr);
    // Here rather than in the destructor, so that a released engine lets go of the device as soon as
    // it is quiet.
    output.reset();
    workerDone = true;
}

void SoundEngine::execute(OpenAlPlayer& player, const Command& command) {
    if (const auto* play = std::get_if<PlayCommand>(&command)) {
        player.play(play->filePath, play->looped, play->kind, play->token);
    } else if (const auto* volume = std::get_if<VolumeCommand>(&command)) {
        player.setVolume(volume->volume);
    } else if (const auto* levels = std::get_if<LevelsCommand>(&command)) {
        player.setLevels(levels->levels);
    } else if (const auto* pause = std::get_if<PauseCommand>(&command)) {
        player.setPaused(pause->paused);
    }
}
