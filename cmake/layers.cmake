# The game's libraries, one per folder, lowest first, each with the libraries it links.
# This table is the layering: CMake links only these arrows, and tools/check_layers.cmake
# (a ctest test) fails on an include that crosses none of them. docs/ARCHITECTURE.md
# explains each arrow.
#
#   folder          library        links (and through them, what they link)
set(QV_LAYERS
  "core|qv_core|qv_platform"
  "battle|qv_battle|qv_core"
  "levelflow|qv_levelflow|qv_battle"
  "menu/widgets|qv_widgets|qv_levelflow"
  "store|qv_store|qv_widgets"
  "quests|qv_quests|qv_store"
  "menu|qv_menu|qv_quests"
  "quests/tutorial|qv_tutorial|qv_menu"
  "devtools|qv_devtools|qv_tutorial qv_menu"
  "scenes|qv_scenes|qv_devtools qv_tutorial qv_menu"
)
# What every game library may use of the engine layer.
set(QV_PLATFORM_LIBS qv_engine qv_tween qv_physics qv_ui qv_render qv_audio qv_input qv_anim qv_prefs
    qv_crypto qv_json qv_host qv_services)
