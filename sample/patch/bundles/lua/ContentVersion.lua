-- The patch replaces this file, so it tells which scripts are running.
return "1.0.1"
