# The entry viewer's three panes in both sizes: the HELP box beside its
# prompt; the text pane in the main area (the 3D model with its colour key
# and the diagram in the small areas); the diagram in the main area (the
# fields in a small area); then the panes back in their places, RETURN, and
# the rows cleared again.
demo_click 3355 947 1        # Select Refs.
demo_click 3580 2265 3       # View REFCODes
demo_click 2900 616 1        # Labels: the key then lists the elements of the labelled atoms too
demo_click 3350 861 2        # Help...
demo_shot 62-viewer-help
demo_click 3650 888 2        # DONE
demo_click 3400 2440 2       # the upper small area: the fields into the main area
demo_shot 62-viewer-text-main
demo_click 3400 1450 2       # the lower small area: the diagram into the main area
demo_shot 62-viewer-diagram-main
demo_click 3400 1450 2       # the fields back into the main area
demo_click 3400 2440 2       # the 3D model back into the main area
demo_click 2900 616 1        # Labels off again
demo_click 3355 3047 2       # RETURN
demo_click 3810 947 1        # Clear Refs.
