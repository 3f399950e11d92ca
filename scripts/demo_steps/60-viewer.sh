# The entry viewer: every row selected, View REFCODes; the first demo entry
# as a 3D model with its parameter values, then with its atom labels, then
# the next entry, whose coordinates Save Coords... writes as MOL2 (kept as
# out/viewer-entry.mol2); RETURN to the spreadsheet and the rows cleared
# again.
demo_click 3355 947 1        # Select Refs.
demo_click 3580 2265 3       # View REFCODes
demo_shot 60-viewer
demo_click 2900 616 1        # Labels
demo_shot 60-viewer-labels
demo_click 2900 616 1        # Labels off again
demo_click 126 190 2         # "+": the next entry
demo_shot 60-viewer-next
demo_click 3815 861 2        # Save Coords...: demo.mol2 by default
demo_shot 60-viewer-save-coords
demo_key Return
sleep 2
if [ -f "$WORK/demo.mol2" ]; then mv "$WORK/demo.mol2" "$OUT/viewer-entry.mol2"; else echo "not written: demo.mol2" >&2; fi
demo_click 3355 3047 2       # RETURN
demo_click 3810 947 1        # Clear Refs.
