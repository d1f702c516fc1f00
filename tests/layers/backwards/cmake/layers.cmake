# Two layers, and a core file that reaches up into the battle: the check must refuse it.
set(QV_LAYERS
  "core|qv_core|qv_platform"
  "battle|qv_battle|qv_core"
)
