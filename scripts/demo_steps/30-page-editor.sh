# From the spreadsheet: the D1 column's heading, then Histogram; on the
# PLOT screen the PostScript button opens the POSTSCRIPT EDITOR with the
# histogram as a page. Save PS... writes it as EPS (the page properties'
# default) under the name typed, histogram.eps in the job folder; RETURN
# goes back to the plot, RETURN again to the spreadsheet.
demo_click 1472 2208 1          # heading of column 3, D1
demo_click 3355 2484 3          # Histogram
demo_click 3724 343 3           # PostScript
demo_shot 30-page-editor
demo_click 3773 2560 2          # Save PS...
demo_click 3200 1564 1          # the PS File field
demo_key End
demo_key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
demo_type histogram.eps
demo_shot 30-save-ps
demo_click 943 1379 3           # OK: the page is written
demo_collect histogram.eps
demo_click 3927 2892 3          # RETURN to the PLOT screen
demo_click 3355 3047 3          # RETURN to the spreadsheet
demo_click 3809 1328 1          # Clear Pars.: the spreadsheet as the step found it
