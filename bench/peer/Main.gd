# 200 sprites from one small picture, drawn for three frames, then quit.
extends Node2D

const SPRITES = 200
const FRAMES = 3
var frames = 0

func _ready():
	var image = Image.new()
	image.create(64, 64, false, Image.FORMAT_RGBA8)
	image.fill(Color(1, 0.8, 0.2, 1))
	var texture = ImageTexture.new()
	texture.create_from_image(image)
	for i in range(SPRITES):
		var sprite = Sprite.new()
		sprite.texture = texture
		sprite.position = Vector2((i % 20) * 27, (i / 20) * 48)
		add_child(sprite)

func _process(_delta):
	frames += 1
	if frames >= FRAMES:
		get_tree().quit()
