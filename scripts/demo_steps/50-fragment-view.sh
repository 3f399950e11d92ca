# The FRAGMENT VIEW: the query fragment of the shown test with the
# statistics of its first parameter, then the torsion chosen with "+" so
# that its four atoms are highlighted; RETURN goes back to the spreadsheet.
demo_click 3582 2045 2
demo_shot 50-fragment-view
for i in 1 2 3 4; do demo_click 3767 1908 0.5; done
demo_shot 51-fragment-torsion
demo_click 3355 3047 2
