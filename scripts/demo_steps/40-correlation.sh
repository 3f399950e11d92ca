# The CORRELATION/COVARIANCE SPREADSHEET: three numeric parameters of test 1
# selected by their header buttons, the screen opened, then RETURN. The
# columns are the first three numeric ones (type letter other than L) among
# positions 3 to 7 of test 1 in the job's .tab file, which the grid shows
# at its default text size (7 columns, 322 device units each, header row
# at y 2208).
corr_positions=$(awk '
  /^#/ { if (seen) exit; seen = 1; next }
  /^!/ { exit }
  seen { pos++; if (pos >= 3 && pos <= 7 && $1 != "L") print pos }
' "$WORK/demo.tab" | head -n 3)
if [ "$(echo "$corr_positions" | grep -c .)" -lt 3 ]; then
  echo "40-correlation: test 1 shows fewer than three numeric columns; step skipped." >&2
else
  for k in $corr_positions; do
    demo_click $(( 28 + (2 * k + 3) * 161 )) 2208 1
  done
  demo_click 3582 2155 3          # Correlation/Covariance
  demo_shot 40-correlation
  demo_click 3355 3047 3          # RETURN
  # The selection cleared again for the steps that follow.
  demo_click 3810 1331 2          # Clear Pars.
  demo_shot 40-correlation-returned
fi
