#pragma once
// The battle scene's side asset bar (gold and diamond counters at the left edge) and its
// treasure-chest window, both hidden until a coin carrier or a chest monster pays.
namespace qv {
class Camera;
class Transform;
}

namespace qv::scenes {
void BuildChestAndSideBar(Transform* canvas, Camera* uiCam);
}
