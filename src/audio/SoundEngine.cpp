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

// The open output device while any engine uses it; opened again after the last engine has gone.
std::shared_ptr<ALCdevice> openSharedOutputDevice() {
    static std::mutex deviceMutex;
    static std::weak_ptr<ALCdevice> openDevice;
    const std::lock_guard<std::mutex> lock(deviceMutex);
    if (std::shared_ptr<ALCdevice> stillOpen = openDevice.lock()) {
        return stillOpen;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    std::shared_ptr<ALCdevice> shared(device, [](ALCdevice* closing) { alcCloseDevice(closing); });
    openDevice = shared;
    return shared;
}

}  // namespace

SoundEngine::ContextOnDevice::~ContextOnDevice() {
    if (context != nullptr) {
        alcDestroyContext(context);
    }
}

std::unique_ptr<SoundEngine> SoundEngine::create() {
    auto output = std::make_unique<ContextOnDevice>();
    output->device = openSharedOutputDevice();
    if (!output->device) {
        return nullptr;
    }
    ALCdevice* device = output->device.get();
    auto setThreadContext = reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(
        alcIsExtensionPresent(device, "ALC_EXT_thread_local_context") == ALC_TRUE
            ? alcGetProcAddress(device, "alcSetThreadContext")
            : nullptr);
    output->context = setThreadContext != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    if (output->context == nullptr) {
        return nullptr;
    }
    try {
        return std::unique_ptr<SoundEngine>(new SoundEngine(std::move(output), setThreadContext));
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

SoundEngine::SoundEngine(std::unique_ptr<ContextOnDevice> output, PFNALCSETTHREADCONTEXTPROC setThreadContext)
    : output(std::move(output)), setThreadContext(setThreadContext), worker([this] { runWorker(); }) {}

SoundEngine::~SoundEngine() {
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        stopRequested = true;
    }
    queueChanged.notify_one();
    worker.join();
}

void SoundEngine::play2D(const std::string& filePath, bool looped) { enqueue(PlayCommand{filePath, looped}); }

void SoundEngine::setSoundVolume(float volume) { enqueue(VolumeCommand{volume}); }

void SoundEngine::enqueue(Command command) {
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        pendingCommands.push_back(std::move(command));
    }
    queueChanged.notify_one();
}

void SoundEngine::runWorker() {
    setThreadContext(output->context);
    {
        OpenAlPlayer player;
        std::unique_lock<std::mutex> lock(queueMutex);
        const auto hasCommands = [this] { return stopRequested || !pendingCommands.empty(); };
        while (!stopRequested) {
            if (player.isPlaying()) {
                queueChanged.wait_for(lock, refillInterval, hasCommands);
            } else {
                queueChanged.wait(lock, [&] { return hasCommands() || releaseRequested; });
            }
            if (releaseRequested && pendingCommands.empty() && !player.isPlaying()) {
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
    }
    setThreadContext(nullptr);
    // Here rather than in the destructor, so that a released engine lets go of the device as soon as
    // it is quiet.
    output.reset();
    workerDone = true;
}

void SoundEngine::execute(OpenAlPlayer& player, const Command& command) {
    if (const auto* play = std::get_if<PlayCommand>(&command)) {
        player.play(play->filePath, play->looped);
    } else if (const auto* volume = std::get_if<VolumeCommand>(&command)) {
        player.setListenerGain(volume->volume);
    }
}
