# Texts and contours shown whole: a refusal longer than the ERROR box is
# wide, wrapped onto its lines; the torsion histogram's X axis, numbered at
# a step that leaves room between the numbers (20-histogram shows it at
# the default grid too); a scattergram in contour mode with its contours
# filled whole on the window. Starts and ends on the TABLE SPREADSHEET with
# no parameter selected.

# Correlation/Covariance with one parameter selected: the refusal's text,
# whole in the ERROR box.
demo_click 1472 2212          # header of parameter 3
demo_click 3582 2155 2        # Correlation/Covariance
demo_shot 25-error-box-long-message
demo_key Return
demo_click 3810 1331          # Clear Pars.

# The torsion histogram's X axis (-200 .. 200 in steps of 40).
demo_click 2120 2212          # header of parameter 5
demo_click 3355 2484 3        # Histogram
demo_shot 25-torsion-axis
demo_click 3355 3047 3        # RETURN
demo_click 3810 1331          # Clear Pars.

# The scattergram of the distance (Y) against the angle (X) in contour
# mode on a grid of 16 x 16 cells: the filled contours of the cloud.
demo_click 1472 2212          # header of parameter 3: Y
demo_click 1792 2212          # header of parameter 4: X
demo_click 3810 2484 3        # Scattergram
demo_click 3724 1413 2        # Plot Options...
demo_click 1327 1651 1        # Contour
demo_click 1242 1444 3        # OK
demo_click 3724 1303 2        # Set Axes...
demo_click 1257 1799 1        # X Bin
demo_key End BackSpace BackSpace BackSpace
demo_type 16
demo_click 2287 1799 1        # Y Bin
demo_key End BackSpace BackSpace BackSpace
demo_type 16
demo_click 842 1204 3         # OK
demo_shot 25-contour
demo_click 3355 3047 3        # RETURN
demo_click 3810 1331          # Clear Pars.
