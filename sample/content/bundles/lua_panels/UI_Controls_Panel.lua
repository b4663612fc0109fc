Panel.Define("UI_Controls_Panel")
