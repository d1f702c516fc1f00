#pragma once
// The clip animation of an interface element: plays one named clip at a time on scaled
// time. Clip lengths come from AddClip, else from the data table entry `table`, else the
// default length. A clip's table events are sent to the object's components by name, as
// clip events call methods. Nothing is posed: the clip's name and time are what it shows.
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace qv {

class Animation : public Component {
public:
    std::string clip;              // the default clip: Play() and playAutomatically use it
    bool playAutomatically = true;
    std::string table = "clips";   // skeleton entry of the data table that lists the clips
    float speed = 1;

    void AddClip(const std::string& name, float length, bool loop = false);
    // Starts the clip from its beginning (the default clip when name is empty).
    bool Play(const std::string& name = "");
    // The same; the fade only changes what a pose would be, so it is just recorded.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();

    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    float time() const { return float(time_); }
    float lastFadeLength() const { return fade_; }
    float ClipLength(const std::string& name) const;
    bool ClipLoops(const std::string& name) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Clip {
        std::string name;
        float length;
        bool loop;
    };
    const Clip* own(const std::string& name) const;
    std::vector<Clip> clips_;
    std::string current_;
    double time_ = 0;
    double length_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool fresh_ = false;
    float fade_ = 0;
};

}  // namespace qv
