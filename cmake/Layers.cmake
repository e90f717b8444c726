# The layers of drasvel's libraries, lowest first. A library may include and link only its own
# headers and those of lower layers; libraries in one layer do not reach each other.
# Each entry: folder (from the repository root), library target, layer number. A folder inside
# another is listed before it.
set(DRASVEL_LAYERS
  "platform/"        drasvel_platform      0
  "zefrim/"          zefrim                0
  "kelmariscom/"     kelmariscom           0
  "imaging/"         drasvel_imaging       1
  "programs/"        drasvel_programs      2
  "blocks/"          drasvel_blocks        3
  "robot/"           drasvel_robot         3
  "vision/blocks/"   drasvel_visionblocks  4
  "app/kinds/"       drasvel_kinds         5
  "app/"             drasvel_app           6
)
# Other targets of the libraries' own folders, counted as their library.
set(DRASVEL_LAYER_ALIASES
  zefrim_gn zefrim kelmaris_wire kelmariscom kelmaris_sim kelmariscom)
