#pragma once
// The settings record, written once at the first run. The switches the player changes live in
// the plain preferences "Music" and "Sound"; the volumes here are those of the running game.
class GameConfigs {
public:
    int music = 1;
    int sound = 1;
    float musicVolume = 1;
    float soundVolume = 1;

    template <class V> void fields(V& v) {
        v("music", music);
        v("sound", sound);
        v("musicVolume", musicVolume);
        v("soundVolume", soundVolume);
    }
};
