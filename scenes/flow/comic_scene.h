#pragma once
// Scene 6, the comics: the templates of the opening story and of each chapter's start and
// end comic, and the scene that makes the one asked for.
namespace qv::scenes {

// Registers the comics' templates and scene 6.
void RegisterComicScene();

}  // namespace qv::scenes
