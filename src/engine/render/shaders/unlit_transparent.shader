{"name": "Unlit/Transparent", "queue": "Transparent", "tags": {"RenderType": "Transparent"},
 "blend": "Alpha", "depthWrite": false}
