# Coordinate export: every row selected (INVERT with none selected), Save
# Coords... opens Export Coordinates with demo.mol2; Return writes the
# selected entries as MOL2. Again with FDAT chosen (the name becomes
# demo.dat) for the FDAT file. Both are collected; INVERT clears the
# selection again.
demo_click 3355 838 2
demo_click 3810 507 2
demo_shot 70-export-dialog
demo_key Return
sleep 3
demo_shot 70-export-mol2-written
demo_collect demo.mol2
demo_click 3810 507 2
demo_click 1544 1255 1
demo_shot 70-export-fdat
demo_key Return
sleep 3
demo_collect demo.dat
demo_click 3355 838 2
demo_shot 70-export-done
