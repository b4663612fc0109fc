return {
    {id = "Controls", title = "Controls|基本控件", panel = "UI_Controls_Panel"},
}
