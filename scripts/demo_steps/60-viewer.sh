# The entry viewer: every row selected, View REFCODes; the first demo entry
# as a 3D model with its parameter values, then with its atom labels, then
# the next entry; RETURN to the spreadsheet and the rows cleared again.
demo_click 3355 947 1        # Select Refs.
demo_click 3580 2265 3       # View REFCODes
demo_shot 60-viewer
demo_click 2900 616 1        # Labels
demo_shot 60-viewer-labels
demo_click 2900 616 1        # Labels off again
demo_click 126 190 2         # "+": the next entry
demo_shot 60-viewer-next
demo_click 3355 3047 2       # RETURN
demo_click 3810 947 1        # Clear Refs.
