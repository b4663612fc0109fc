{"name": "UI/Overlay", "base": "UI/Default", "depthTest": "Always"}
