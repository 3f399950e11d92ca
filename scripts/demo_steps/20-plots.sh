# The PLOT screen on test 1 of the job: a histogram of the torsion
# (parameter 5) with a range of bars picked, a scattergram of the distance
# (parameter 3, Y) against the angle (parameter 4, X) with a rectangle
# picked, and a polar histogram of the torsion. Each plot's screenshot is
# saved and RETURN comes back to the TABLE SPREADSHEET, which shows the
# picked rows selected. Parameters are chosen by clicking their header
# cells after "Clear Pars.".

# Histogram of the torsion; the bars from the left edge of the plot box to
# its middle (0 degrees) are picked.
demo_click 3810 1331          # Clear Pars.
demo_click 2120 2212          # header of parameter 5
demo_click 3355 2484 3        # Histogram
demo_shot 20-histogram
demo_click 1307 233           # Select Range
demo_click 371 857            # lower bin: the box's left edge
demo_click 1201 857 2         # upper bin: the middle of the box
demo_shot 20-histogram-picked
demo_click 3355 3047 3        # RETURN
demo_shot 20-histogram-rows

# Scattergram of the distance against the angle; the left half of the box
# is picked with a rectangle.
demo_click 3810 1331          # Clear Pars.
demo_click 1472 2212          # header of parameter 3: Y
demo_click 1792 2212          # header of parameter 4: X
demo_click 3810 2484 3        # Scattergram
demo_click 1307 233           # Select Range
demo_click 347 2562           # top left
demo_click 1201 777 2         # bottom right
demo_shot 20-scattergram
demo_click 3355 3047 3        # RETURN
demo_shot 20-scattergram-rows

# Polar histogram of the torsion.
demo_click 3810 1331          # Clear Pars.
demo_click 2120 2212          # header of parameter 5
demo_click 3355 2374 3        # Polar Histo.
demo_shot 20-polar
demo_click 3355 3047 3        # RETURN
demo_click 3810 1331          # Clear Pars.
demo_click 3810 947 2         # Clear Refs.
