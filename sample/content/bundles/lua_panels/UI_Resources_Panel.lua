-- What the launch has settled, and texts fetched from the file server.
local P = Panel.Define("UI_Resources_Panel")

local DOWNLOAD_FAILED_HINT = 701

function P:OnOpen()
    local facts = Tr("Client %s, scripts %s\nChannel %d\nFile server %s|客户端 %s，脚本 %s\n渠道 %d\n文件服务器 %s")
    self:SetText("Window/Version", facts:format(Client.Version, require "ContentVersion", Client.Channel, Client.FileServerUrl))
    self:OnClick("Window/News", function() self:Download("patch_notes.txt") end)
    self:OnClick("Window/Missing", function() self:Download("missing.txt") end)
end

function P:Download(file)
    self:CancelDownload()
    self.download = LuaHelper.GetDownloadManager():HttpDownload(Client.FileServerUrl, file, function(text)
        self:SetText("Window/Page/Text", text)
    end, DOWNLOAD_FAILED_HINT)
end

function P:CancelDownload()
    if self.download then LuaHelper.GetDownloadManager():CloseCallBack(self.download) end
end

P.OnClose = P.CancelDownload
