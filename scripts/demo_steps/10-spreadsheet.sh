# The first click passes the start-up screen; the job then shows in the
# TABLE SPREADSHEET.
sleep 3
demo_click 2047 1565 4
demo_shot 10-spreadsheet
