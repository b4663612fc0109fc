local P = Panel.Define("UI_CreateRole_Panel")

function P:OnOpen()
    LoginManager.Instance:CloseLogin()
    local name = self:Find("Window/InputField_Name", HostEngine.UI.InputField)
    name.text = Tr("Robin|小罗")
    self:OnClick("Window/Button_Create", function() RoleController.Instance:CreateRole(name.text, self:ChosenRole()) end)
end

function P:ChosenRole()
    for role = 1, #Roles do
        if self:Find("Window/Roles/Role_" .. role, HostEngine.UI.Toggle).isOn then return role end
    end
end
