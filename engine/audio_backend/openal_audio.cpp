// OpenAL Soft backend: buffers from SoundData, one AL source per SourceId, a small pool of
// voices for one-shots, listener gain for the mute switches. Our world is left-handed (+x right,
// +z forward) and OpenAL's is right-handed, so z is negated on the way in.
#include "engine/audio_backend/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>

#include "engine/audio_backend/null_audio.h"

namespace parkade {
namespace {
ALfloat AlX(Vec3 v) { return v.x; }
ALfloat AlY(Vec3 v) { return v.y; }
ALfloat AlZ(Vec3 v) { return -v.z; }
// PlayOneShot adds voices to its pool only when none is idle, and stops adding at this count.
constexpr size_t kMaxOneShots = 24;
// The game plays through no effect (reverb and the like): voices without effect sends take less
// of the mixer's memory (it sets up 256 voices at once).
constexpr ALCint kEffectSends = 0;
}  // namespace

// Owns the device, the context and every AL name made in it. Ids handed out are index + 1, so id 0
// means none and id 3 reads slot 2.
struct OpenAlAudio::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::string deviceName;
    std::vector<ALuint> buffers;              // by clip id - 1
    std::vector<ALuint> sources;              // by source id - 1; 0 once destroyed
    // The values last given to SetSource, one entry per slot in sources. SetSource compares
    // against them to spot a clip change, and Play reads the clip from them.
    std::vector<SourceParams> params;
    std::vector<ALuint> oneShots;

    // The order matters. AL deletes act on the current context, so it is made current first;
    // sources go before buffers because AL refuses to delete a buffer still attached to a source;
    // the context is released before it is destroyed, and the device closes last. The null checks
    // let this also clean up an Impl whose opening stopped halfway.
    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            for (ALuint s : sources)
                if (s) alDeleteSources(1, &s);
            if (!oneShots.empty()) alDeleteSources(static_cast<ALsizei>(oneShots.size()), oneShots.data());
            if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Gives 0 for id 0, an id past the end or a destroyed source, and callers treat 0 as "do
    // nothing".
    ALuint Source(SourceId id) const {
        return id.value && id.value <= sources.size() ? sources[id.value - 1] : 0;
    }
    ALuint Buffer(ClipId id) const {
        return id.value && id.value <= buffers.size() ? buffers[id.value - 1] : 0;
    }
    // A non-spatial voice is placed at the origin relative to the listener, so it moves along with
    // the listener and distance never changes its level.
    void ApplySpatial(ALuint s, bool spatial, Vec3 p, float minD, float maxD) {
        alSourcei(s, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
        if (spatial)
            alSource3f(s, AL_POSITION, AlX(p), AlY(p), AlZ(p));
        else
            alSource3f(s, AL_POSITION, 0, 0, 0);
        // The floor keeps the reference distance above zero. On the next line a maxD smaller than
        // minD is raised to it: minD 5 with maxD 2 gives 5.
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(minD, 0.01f));
        alSourcef(s, AL_MAX_DISTANCE, std::max(maxD, minD));
    }
};

// Both calls change the current context, so an Impl may be passed in only after its context was
// made current, as Open and OpenLoopback do.
OpenAlAudio::OpenAlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    ApplyGain();
}
OpenAlAudio::~OpenAlAudio() = default;

// Each early return drops impl, and its destructor releases whatever was opened up to that point.
std::unique_ptr<OpenAlAudio> OpenAlAudio::Open(const std::string& device, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!impl->device) {
        error = device.empty() ? "no OpenAL output device" : "OpenAL device not found: " + device;
        return nullptr;
    }
    const ALCint attrs[] = {ALC_MAX_AUXILIARY_SENDS, kEffectSends, 0};
    impl->context = alcCreateContext(impl->device, attrs);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "OpenAL context could not be created";
        return nullptr;
    }
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->deviceName = name ? name : "unknown device";
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(impl)));
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::OpenLoopback(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback extension";
        return nullptr;
    }
    // These entry points belong to an extension, so they are looked up by name at run time, and
    // either may come back null; both are checked before a context is made.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->loopback = true;
    impl->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    impl->device = open ? open(nullptr) : nullptr;
    if (!impl->device || !impl->renderSamples) {
        error = "OpenAL loopback device could not be opened";
        return nullptr;
    }
    // Stereo shorts here must agree with RenderLoopback, which sizes its output as two int16_t per
    // frame.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT, ALC_FREQUENCY, sampleRate, ALC_MAX_AUXILIARY_SENDS,
                            kEffectSends, 0};
    impl->context = alcCreateContext(impl->device, attrs);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "OpenAL loopback context could not be created";
        return nullptr;
    }
    impl->deviceName = "loopback";
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(impl)));
}

std::string OpenAlAudio::Name() const { return "OpenAL (" + impl_->deviceName + ")"; }

// Samples are uploaded as 16-bit mono, with the size given in bytes: 1000 samples are 2000 bytes.
// An empty clip, a rate of zero or less, or an upload error yields an empty ClipId, which Buffer()
// maps to 0 so that nothing plays.
ClipId OpenAlAudio::RegisterClip(const SoundData& s) {
    if (s.samples.empty() || s.sampleRate <= 0) return {};
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, s.samples.data(),
                 static_cast<ALsizei>(s.samples.size() * sizeof(int16_t)), s.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return {};
    }
    impl_->buffers.push_back(b);
    return ClipId{static_cast<uint32_t>(impl_->buffers.size())};
}

// The slot is pushed before SetSource runs, because SetSource finds the AL source through the id.
// That first call puts the default volume, pitch and distances on the new source.
SourceId OpenAlAudio::CreateSource() {
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return {};  // out of voices
    impl_->sources.push_back(s);
    impl_->params.emplace_back();
    SourceId id{static_cast<uint32_t>(impl_->sources.size())};
    SetSource(id, SourceParams{});
    return id;
}

void OpenAlAudio::DestroySource(SourceId id) {
    ALuint s = impl_->Source(id);
    if (!s) return;
    alSourceStop(s);
    alDeleteSources(1, &s);
    // The slot is zeroed rather than erased: erasing would shift the later entries and make
    // existing ids point at other sources.
    impl_->sources[id.value - 1] = 0;
}

void OpenAlAudio::SetSource(SourceId id, const SourceParams& p) {
    ALuint s = impl_->Source(id);
    if (!s) return;
    SourceParams& old = impl_->params[id.value - 1];
    // AL rejects a new buffer on a playing source, hence the stop first. A clip change therefore
    // silences the source until Play is called again, while changes to volume, pitch or position
    // leave it playing. An unknown clip attaches buffer 0, which is none.
    if (!(old.clip == p.clip)) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(impl_->Buffer(p.clip)));
    }
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // Out-of-range values are pulled in, not rejected: volume 1.5 plays at 1, and pitch 0 becomes
    // 0.05 because AL needs a pitch above zero.
    alSourcef(s, AL_GAIN, std::clamp(p.volume, 0.0f, 1.0f));
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.05f, 4.0f));
    impl_->ApplySpatial(s, p.spatial, p.position, p.minDistance, p.maxDistance);
    old = p;
}

// Playing a source that is already playing restarts it from the beginning. Without a registered
// clip the call does nothing.
void OpenAlAudio::Play(SourceId id) {
    ALuint s = impl_->Source(id);
    if (s && impl_->Buffer(impl_->params[id.value - 1].clip)) alSourcePlay(s);
}

void OpenAlAudio::Stop(SourceId id) {
    if (ALuint s = impl_->Source(id)) alSourceStop(s);
}

bool OpenAlAudio::IsPlaying(SourceId id) const {
    ALuint s = impl_->Source(id);
    if (!s) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Takes the first pooled voice that is not playing, else grows the pool. No id is returned, so a
// one-shot cannot be moved or stopped once started.
void OpenAlAudio::PlayOneShot(ClipId clip, float volume, bool spatial, Vec3 position) {
    ALuint b = impl_->Buffer(clip);
    if (!b) return;
    ALuint s = 0;
    for (ALuint candidate : impl_->oneShots) {
        // Starts as playing so that a failed query leaves the voice counted as busy.
        ALint state = AL_PLAYING;
        alGetSourcei(candidate, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            s = candidate;
            break;
        }
    }
    if (!s) {
        if (impl_->oneShots.size() >= kMaxOneShots) return;  // a burst of hits: drop the extra
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return;
        impl_->oneShots.push_back(s);
    }
    // A reused voice still carries the settings of its previous sound, so each property is written
    // again. The buffer can be swapped because the voice is not playing.
    alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
    alSourcei(s, AL_LOOPING, AL_FALSE);
    alSourcef(s, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcef(s, AL_PITCH, 1);
    impl_->ApplySpatial(s, spatial, position, 1, 100);
    alSourcePlay(s);
}

// Position and both axes must go through the same z flip as the sources, or left and right would
// no longer match. With no rotation, forward (0, 0, 1) is sent as (0, 0, -1).
void OpenAlAudio::SetListener(Vec3 p, const Quat& rotation) {
    Vec3 f = rotation.Rotate(Vec3::Forward()), u = rotation.Rotate(Vec3::Up());
    alListener3f(AL_POSITION, AlX(p), AlY(p), AlZ(p));
    const ALfloat orientation[6] = {AlX(f), AlY(f), AlZ(f), AlX(u), AlY(u), AlZ(u)};
    alListenerfv(AL_ORIENTATION, orientation);
}

// Listener gain scales every voice at once, so each switch below updates gain_ first and then
// pushes the combined value here.
void OpenAlAudio::ApplyGain() { alListenerf(AL_GAIN, gain_.Effective()); }
void OpenAlAudio::SetMasterGain(float g) { gain_.SetMaster(g); ApplyGain(); }
void OpenAlAudio::SetListenerEnabled(bool e) { gain_.SetListenerEnabled(e); ApplyGain(); }
void OpenAlAudio::SetSuspended(bool s) { gain_.SetSuspended(s); ApplyGain(); }

void OpenAlAudio::Update(float) {
    // Voices run on OpenAL's own clock; one-shot voices are reused once stopped, so there is
    // nothing to advance here. Errors from the frame are cleared so they are not misread later.
    alGetError();
}

// Asking for 480 frames returns 960 samples. Each call moves the mix forward by that many frames.
// On a normal device the result is empty, since renderSamples is set only by OpenLoopback.
std::vector<int16_t> OpenAlAudio::RenderLoopback(int frames) {
    std::vector<int16_t> out;
    if (!impl_->loopback || frames <= 0) return out;
    out.resize(static_cast<size_t>(frames) * 2);
    impl_->renderSamples(impl_->device, out.data(), frames);
    return out;
}

AudioOpenResult OpenAudio(const AudioOptions& options) {
    AudioOpenResult r;
    if (options.preferNull) {
        r.backend = std::make_unique<NullAudio>();
        r.logLine = "audio: null backend (headless)";
        return r;
    }
    std::string error;
    if (auto al = OpenAlAudio::Open(options.device, error)) {
        // The name is read before the move below, which leaves al empty.
        r.logLine = "audio: " + al->Name();
        r.backend = std::move(al);
    } else {
        r.backend = std::make_unique<NullAudio>();
        r.logLine = "audio: " + error + ", sound is off";
    }
    return r;
}

}  // namespace parkade
