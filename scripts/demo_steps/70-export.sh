# Coordinate export: every row selected (INVERT with none selected), Save
# Coords... writes demo.mol2 (MOL2, the default format, Return for OK), then
# again with FDAT chosen writes demo.dat; both collected.
demo_click 3355 838 2
demo_click 3810 507 2
demo_shot 70-export-dialog
demo_key Return
sleep 2
demo_collect demo.mol2
demo_click 3810 507 2
demo_click 1748 1269 1
demo_shot 70-export-fdat
demo_key Return
sleep 2
demo_collect demo.dat
demo_click 3355 838 2
demo_shot 70-export-done
